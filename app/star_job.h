// One Star, for every front end: the request (where, at which scale,
// polished or not, how many exact digits, which files) goes in; the Star,
// its note, its closure and the files written come out. The command line's
// `star` and the explorer's computations and exports are its callers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/star_angle.h"
#include "app/workspace.h"
#include "draw/vector_render.h"
#include "exact/exact_star.h"
#include "output/file_write_error.h"
#include "star/closure.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

class PathMemory;

inline constexpr int kMaxDigits = 2000;

// The files of one Star; an empty path is not written.
struct StarOutputs {
    std::string png;          // the raster as drawn, or with printStyle the vector picture
    bool printStyle = false;
    std::string svg;
    std::string pdf;
    std::string csv;          // the export, version 1
    std::string stateCsv;     // the raw state, every slot
    std::string json;         // the export as JSON with the note and digits, as `star --json` prints it
    PrintStyle look;          // labels and dpi apply to every picture, the rest to the vector ones

    bool Any() const { return !png.empty() || !svg.empty() || !pdf.empty() || !csv.empty() || !stateCsv.empty() ||
                                  !json.empty(); }
};

struct StarRequest {
    StarAngle angle;
    int scale = kDefaultDrawingScale;  // pixels per unit of the raster, the SVG and the vector pictures
    bool polish = false;               // the exact root at the angle, each parameter rounded once
    int digits = 0;                    // also this many correct digits of everything; 0: none
    StarOutputs outputs;
};

struct StarResult {
    Real degrees = 0.0L;  // the sphere's angular radius reached (0: planar)
    std::string note;     // how the Star was reached when the search could not; else empty
    bool polished = false;
    // The closure of the search's Star, then with polish the polished one's.
    std::vector<Closure> closure;
    std::optional<exact::StarDigits> digits;
    std::string svg;                   // the SVG picture, when asked for
    std::vector<std::string> written;  // the paths written, in order
};

// Whether the outputs show the raster (a PNG not in the print style); the
// SVG, the PDF and a print-style PNG are drawn from the geometry.
bool DrawsRaster(const StarOutputs& outputs);

// Reaches the Star of `request` in ws (with `memory`, from its remembered
// stops), polishes it and works out its digits; leaves in ws.star the state
// its picture leaves. ws.canvas is then the raster at request.scale (the
// workspace's scale) when ws held pixels (a window shows them) or
// DrawsRaster(request.outputs), and otherwise a canvas of that size without
// pixels: a vector picture costs no raster. Writes nothing. Throws FpFault,
// SearchLimit or ExactFailure.
StarResult ComputeStarJob(Workspace& ws, const StarRequest& request, PathMemory* memory = nullptr);

// Writes the files of `request` from the Star ComputeStarJob left in ws:
// the SVG, the PNG, the PDF, the CSV, the state CSV, the JSON, all or none. `stop` is
// asked between files; a stop takes back the files written and returns
// false. Throws FileWriteError with the writer's message, having taken back
// the files before.
bool WriteStarOutputs(Workspace& ws, StarResult& result, const StarRequest& request,
                      const std::function<bool()>& stop = {});

// What follows a Star's result line: its note and, with digits, the digits.
std::string ExactText(const StarResult& result);
// `json` (an object ending in "\n}\n") with "note" and, with digits, "exact" added.
std::string ExactJson(const std::string& json, const StarResult& result);

}  // namespace tavrim

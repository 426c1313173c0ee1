#include "app/star_job.h"

#include <utility>

#include "app/exact_polish.h"
#include "app/file_batch.h"
#include "app/file_sink.h"
#include "app/star_reach.h"
#include "draw/canvas_labels.h"
#include "draw/draw_star.h"
#include "draw/picture_style.h"
#include "draw/png_writer.h"
#include "draw/svg_writer.h"
#include "output/replacing_file.h"
#include "output/star_csv.h"
#include "output/star_json.h"
#include "star/parameters.h"

namespace tavrim {

namespace {

void WriteText(const std::string& path, const std::string& text, const char* kind) {
    if (const std::string reason = WriteWholeFile(path, text); !reason.empty()) {
        throw FileWriteError(std::string("cannot write ") + kind + " \"" + path + "\": " + reason);
    }
}

// Runs one writer, its failure a FileWriteError with the writer's message.
template <typename Write>
void AsStarFile(const Write& write) {
    try {
        write();
    } catch (const PngWriteError& e) {
        throw FileWriteError(e.what());
    } catch (const VectorWriteError& e) {
        throw FileWriteError(e.what());
    }
}

// Lends the workspace a canvas without pixels while the Star is reached,
// keeping its own, if it has pixels, to give back: as it was after an
// error, whitened for the raster the job draws.
class PixelsSetAside {
public:
    explicit PixelsSetAside(Workspace& ws)
        : ws_(ws), kept_(Canvas::WithoutPixels(ws.canvas.Width(), ws.canvas.Height())) {
        std::swap(kept_, ws_.canvas);
    }
    ~PixelsSetAside() {
        if (kept_.HasPixels()) std::swap(kept_, ws_.canvas);
    }
    PixelsSetAside(const PixelsSetAside&) = delete;
    PixelsSetAside& operator=(const PixelsSetAside&) = delete;

    // The workspace's canvas with pixels again, white: the one set aside,
    // or a new one. One canvas of pixels is alive at a time.
    Canvas& Raster() {
        if (kept_.HasPixels()) {
            kept_.Clear();
        } else {
            kept_ = Canvas(ws_.canvas.Width(), ws_.canvas.Height());
        }
        std::swap(kept_, ws_.canvas);
        return ws_.canvas;
    }

private:
    Workspace& ws_;
    Canvas kept_;
};

}  // namespace

bool DrawsRaster(const StarOutputs& outputs) { return !outputs.png.empty() && !outputs.printStyle; }

StarResult ComputeStarJob(Workspace& ws, const StarRequest& request, PathMemory* memory) {
    StarResult result;
    // The Star is always drawn, so its state is the one its picture leaves;
    // on the way, and for the vector pictures, a canvas without pixels gives
    // that state at the cost of the arithmetic alone. The raster, a canvas
    // of (2N+1)^2 pixels at N pixels per unit and a drawing on it, is made
    // once, at the end, and only for a window that shows it (a workspace
    // with pixels) or a file.
    const bool raster = ws.canvas.HasPixels() || DrawsRaster(request.outputs);
    PixelsSetAside pixels(ws);
    const ReachedStar reached = ReachStar(ws, request.angle, memory);
    result.degrees = reached.degrees;
    result.note = reached.note;
    StarState& s = ws.star;
    result.closure.push_back(MeasureClosure(s));
    if (request.polish) {
        PolishExactly(s, ExactAngleOf(s, request.angle));
        result.closure.push_back(MeasureClosure(s));
        result.polished = true;
    }
    // The SVG is made from the polished state as the polish leaves it,
    // before the picture is drawn again.
    if (!request.outputs.svg.empty()) result.svg = StarSvg(s, request.outputs.look);
    // The state the picture of the polished Star leaves.
    if (request.polish) DrawStar(s, ws.canvas);
    if (request.digits > 0) {
        const exact::ExactAngle angle = ExactAngleOf(s, request.angle);
        exact::StarDigits d = exact::SolveToDigits(angle, FreeParameters(s), request.digits);
        if (d.status != exact::ExactStatus::Ok) {
            throw ExactFailure("--digits " + std::to_string(request.digits) + ": " + d.message);
        }
        result.digits = std::move(d);
    }
    // Drawing a Star again leaves its state as it was.
    if (raster) DrawStar(s, pixels.Raster());
    return result;
}

bool WriteStarOutputs(Workspace& ws, StarResult& result, const StarRequest& request,
                      const std::function<bool()>& stop) {
    const StarOutputs& o = request.outputs;
    const StarState& s = ws.star;
    FileBatch batch;
    auto next = [&](const std::string& path) {
        if (path.empty()) return false;
        if (stop && stop()) return false;
        batch.Add(path);
        result.written.push_back(path);
        return true;
    };
    auto stopped = [&] { return stop && stop(); };
    if (next(o.svg)) {
        if (const std::string reason = WriteWholeFile(o.svg, result.svg); !reason.empty()) {
            throw FileWriteError(o.svg + ": cannot write: " + reason);
        }
    }
    if (next(o.png)) {
        AsStarFile([&] {
            FileSink png(o.png);
            if (o.printStyle) {
                WriteStarPrintPng(s, request.scale, o.look, png);
            } else {
                if (o.look.labels) DrawLabels(ws.canvas, s, request.scale, o.look.pointLabels, o.look.lineLabels);
                if (RestylesRaster(o.look)) {
                    WriteRestyledRasterPng(ws.canvas, o.look, png, o.look.dpi);
                } else {
                    WritePng(ws.canvas, png, o.look.dpi);
                }
            }
        });
    }
    if (next(o.pdf)) {
        AsStarFile([&] {
            FileSink pdf(o.pdf);
            WriteStarPdf(s, request.scale, o.look, pdf);
        });
    }
    if (next(o.csv)) WriteText(o.csv, StarExportCsvOfState(s, result.degrees, result.polished), "CSV");
    if (next(o.stateCsv)) WriteText(o.stateCsv, StarCsv(s), "CSV");
    if (next(o.json)) {
        WriteText(o.json, ExactJson(StarExportJsonOfState(s, result.degrees, result.polished), result), "JSON");
    }
    if (stopped()) {
        result.written.clear();
        return false;  // the batch takes back what was written
    }
    batch.Keep();
    return true;
}

namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string ExactText(const StarResult& result) {
    std::string text;
    if (!result.note.empty()) text += "note: " + result.note + "\n";
    if (!result.digits) return text;
    const exact::StarDigits& d = *result.digits;
    text += std::to_string(d.digits) + " significant digits, every one correct:\n";
    static const char* const kNames[] = {"b3", "b10", "y2", "y31"};
    for (int k = 0; k < 4; ++k) text += std::string(kNames[k]) + " = " + d.parameters[k] + "\n";
    text += "b11 = " + d.b11 + "\n";
    for (const auto& p : d.points) {
        text += "point " + p.id + ": x = " + p.x + ", y = " + p.y + "\n";
    }
    for (const auto& l : d.lines) {
        text += "line " + l.id + ": b = " + l.b + ", fi = " + l.fi + "\n";
    }
    return text;
}

std::string ExactJson(const std::string& json, const StarResult& result) {
    std::string extra;
    if (!result.note.empty()) extra += ",\n  \"note\": " + JsonString(result.note);
    if (result.digits) {
        const exact::StarDigits& d = *result.digits;
        extra += ",\n  \"exact\": {\n    \"digits\": " + std::to_string(d.digits) + ",\n";
        static const char* const kNames[] = {"b3", "b10", "y2", "y31"};
        for (int k = 0; k < 4; ++k) extra += "    \"" + std::string(kNames[k]) + "\": " + JsonString(d.parameters[k]) + ",\n";
        extra += "    \"b11\": " + JsonString(d.b11) + ",\n    \"points\": [\n";
        for (std::size_t i = 0; i < d.points.size(); ++i) {
            const auto& p = d.points[i];
            extra += "      {\"id\": " + JsonString(p.id) + ", \"n\": " + std::to_string(p.t) + ", \"x\": " + JsonString(p.x) + ", \"y\": " +
                     JsonString(p.y) + "}" + (i + 1 < d.points.size() ? ",\n" : "\n");
        }
        extra += "    ],\n    \"lines\": [\n";
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
            const auto& l = d.lines[i];
            extra += "      {\"id\": " + JsonString(l.id) + ", \"n\": " + std::to_string(l.e) + ", \"fi\": " + JsonString(l.fi) + ", \"b\": " +
                     JsonString(l.b) + "}" + (i + 1 < d.lines.size() ? ",\n" : "\n");
        }
        extra += "    ]\n  }";
    }
    // The JSON ends its object with "\n}\n".
    const std::size_t end = json.rfind("\n}");
    if (extra.empty() || end == std::string::npos) return json;
    return json.substr(0, end) + extra + json.substr(end);
}

}  // namespace tavrim

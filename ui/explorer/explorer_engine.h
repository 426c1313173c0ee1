// What the explorer computes, without the toolkit: Stars at any angle from
// the remembered states of the sweep's path, their picture's geometry and
// closure, and the family's four free parameters step by step. One thread
// uses an engine at a time.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/path_memory.h"
#include "app/star_angle.h"
#include "app/workspace.h"
#include "draw/canvas.h"
#include "draw/svg_faces.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim::ui {

// The exact geometry of a Star's picture in world coordinates (x right, y
// up, outer radius 1), from the curves and faces the SVG picture is made of.
struct StarPicture {
    struct Cell {
        SvgPolyline face;  // closed implicitly
        int group;         // 1 to 4: odd red, even blue
    };
    struct Label {
        SvgPoint at;
        int number;
        bool line;  // a line's number, at the middle of its right stroke
    };
    std::vector<SvgPolyline> curves;  // the 18 lines with both strokes, then the two circles
    std::vector<Cell> cells;
    std::vector<Label> labels;
};

// The picture of `star`, its polylines within 0.02 pixel of the curves when
// drawn at `scale` pixels per unit; cells and labels as the vector
// pictures have them (draw/star_picture.h).
StarPicture PictureOf(const StarState& star, Real scale);

// Significant digits of the read-outs: the search's tolerance is 1e-7 of a
// parameter, and a polished Star is worth every digit of its 80 bits.
inline constexpr int kSearchDigits = 7;
inline constexpr int kPolishedDigits = 21;

// One Star as the explorer shows it.
struct ExplorerStar {
    Real degrees = 0.0L;
    std::string text;  // the angle as typed
    std::string note;  // how the Star was reached where the search could not ("... Newton continuation ...")
    bool polished = false;
    // The read-outs of the exact Star at the angle typed, every digit
    // correct (ReadOutText of the job's digits): B[3], B[10], Y[2], Y[31],
    // B[11] to kSearchDigits or, polished, kPolishedDigits significant
    // digits; R = 1/sin D to kPolishedDigits. Empty where the digits could
    // not be verified, and `digitsProblem` says why.
    std::array<std::string, 5> parameters;
    std::string radius;
    std::string digitsProblem;
    StarState star;
    Canvas raster{1, 1};  // as the command line's picture at 200 pixels per unit
    Real closure = 0.0L;  // the largest closure error
    StarPicture picture;
};

// The four free parameters of a Star of the family.
struct FamilyPoint {
    Real degrees, b3, b10, y2, y31;
};

class ExplorerEngine {
public:
    ExplorerEngine();

    // The Star `tavrim-cli star --degrees D` computes (and with `polish`
    // the one of `--polish`) through the same job: the same state, raster
    // and note, at every angle the command line accepts. Throws FpFault,
    // SearchLimit or ExactFailure; the engine stays usable.
    ExplorerStar StarAt(const StarAngle& angle, bool polish);

    // The family's points not yet returned: those the Stars asked for have
    // walked, else one sweep step further (the planar Star and 1 degree come
    // together first); empty at the family's end.
    std::vector<FamilyPoint> ExtendFamily();
    bool FamilyComplete() const { return complete_; }

    // The sweep angles remembered, in degrees, ascending.
    std::vector<Real> StepDegrees() const;

    const PathMemory& Memory() const { return memory_; }
    // Where the last computation was, for messages.
    Real PlaceDegrees() const { return ws_.place.degrees; }

private:
    Workspace ws_;
    PathMemory memory_;
    bool complete_ = false;
    std::size_t reported_ = 0;  // stops returned by ExtendFamily
};

// The text of a parameter with the digits its accuracy justifies: 7
// significant digits for a Star of the search (its tolerance is 1e-7 of the
// parameter), 21 for a polished one, as the JSON writes every real.
std::string ParameterText(Real v, bool polished);

// An exact number as the read-outs show it, from the job's correctly
// rounded "d.ddde±x": plain decimals while the exponent is from -5 to below
// the digits' count ("-1.426842e-1" is "-0.1426842"), else as given; every
// digit kept, trailing zeros too, since each one is correct.
std::string ReadOutText(const std::string& scientific);

// R = 1/sin D of the exact angle to `digits` significant digits, correctly
// rounded (two precisions agree), as ReadOutText writes it; "1" for the
// plane; empty if the precisions never agree.
std::string ExactRadiusText(const StarAngle& angle, bool planar, int digits);

}  // namespace tavrim::ui

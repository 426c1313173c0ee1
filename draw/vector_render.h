// The Star's exact geometry (circles, straight strokes or elliptic arcs, the
// coloured cells) rendered through cairo: one drawing path for a PDF page
// and an anti-aliased PNG, for print.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/label_layout.h"
#include "draw/paper.h"
#include "star/reals.h"
#include "star/state.h"

typedef struct _cairo cairo_t;

namespace tavrim {

class ByteSink;

struct PrintStyle {
    Real lineWidth = 1.0L;        // in pixels of the drawing's scale
    Colour cellColour1 = clRed;   // colour groups 1 and 3
    Colour cellColour2 = clBlue;  // colour groups 2 and 4
    bool transparent = false;     // background: white, or none at all
    int dpi = 0;                  // PNG: physical resolution (pHYs); PDF: pixels per inch of the page, 72 when 0
    bool labels = false;          // point and line numbers
    bool pointLabels = true;      // with labels: the points' numbers
    bool lineLabels = true;       // with labels: the lines' numbers
    Real labelPoints = 8.0L;      // the numbers' size in typographic points on the page
    bool fillCells1 = true;       // groups 1 and 3 filled (false: a colour of none)
    bool fillCells2 = true;       // groups 2 and 4
    Colour background = clWhite;  // when not transparent
    Colour lineLabelColour = 0x007000;
    std::optional<PaperPage> paper;  // PDF and PNG: the figure centred on this page
};

// A vector picture that could not be made or written; what() names the path
// (the sink's name).
class VectorWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The picture is a square of 2·scale + 2·m pixels, m = ceil(lineWidth / 2)
// (the margin that keeps the outer circle's stroke whole), with the centre
// of the figure in its middle: the world point (x, y) is at pixel
// (m + scale·(1 + x), m + scale·(1 - y)). A labelled picture's margin also
// holds every label (PictureLabels), except in frames of a fixed size.
int PrintMargin(const PrintStyle& style);
int PrintSide(int scale, const PrintStyle& style);

// The kinds of vector picture; each sizes its numbers in its own way.
enum class LabelTarget {
    Svg,  // CSS pixels: a point is 4/3 of a pixel
    Pdf,  // the page in points: a point is dpi/72 pixels (1 when dpi is 0), or as the paper scales it
    Png,  // a point is dpi/72 pixels, or 4/3 at 200 pixels per unit growing with the scale
};

// The labels of a vector picture at `scale` pixels per unit: the font size
// and the placed boxes in the picture's pixels (LayOutLabels), and the
// picture's margin m, which holds both the outer circle's stroke and every
// box. Empty, with m = PrintMargin, when the style has no labels.
struct PictureLabels {
    Real fontSize = 0.0L;
    std::vector<PlacedLabel> placed;
    int margin = 0;
};
PictureLabels LabelsOfPicture(const StarState& st, int scale, const PrintStyle& style, LabelTarget target);

// DejaVu Sans Bold's digits, in ems: their advance and their height. The
// layout sizes its boxes from these, so the SVG, which has no font at hand,
// lays out as the PDF does.
inline constexpr Real kDigitAdvance = 1425.0L / 2048.0L;
inline constexpr Real kDigitHeight = 1493.0L / 2048.0L;
// In font sizes: the white stroke around the glyphs, the box beyond the
// digits that holds it, the least room between a point and its number and
// between two numbers, and the leaders' width and their points' dots.
inline constexpr Real kHaloWidth = 0.4L;
inline constexpr Real kLabelPadding = 0.22L;
inline constexpr Real kLabelGap = 0.15L;
inline constexpr Real kLabelApart = 0.12L;
inline constexpr Real kLeaderWidth = 0.07L;
inline constexpr Real kDotRadius = 0.14L;

// The box of a number in a font of `fontSize` pixels (DejaVu Sans Bold's
// digits) with its white halo.
LabelLook VectorLabelLook(Real fontSize);

// The labels the style asks for (StarLabels, less points or lines).
std::vector<StarLabel> ChosenLabels(const StarState& st, const PrintStyle& style);

inline constexpr int kPaperPngDpi = 150;

// Draws the picture (without its page) into the square of `side` user
// units at (x, y) of `cr`, for pages that hold several pictures. The
// background is painted only when style.paper is unset.
void PaintStarInSquare(cairo_t* cr, const StarState& st, int scale, const PrintStyle& style, double x, double y,
                       double side);

// The picture in 8-bit RGBA, PrintSide x PrintSide pixels, row by row (for
// animation frames); alpha is 255 unless the background is transparent.
std::vector<unsigned char> StarPrintRgba(const StarState& st, int scale, const PrintStyle& style);

// A one-page PDF; the page is PrintSide pixels at style.dpi (72 when 0), or
// the paper of style.paper with the figure centred, as large as the margins
// allow. Finishes the sink.
void WriteStarPdf(const StarState& st, int scale, const PrintStyle& style, ByteSink& sink);

// An anti-aliased PNG of PrintSide x PrintSide pixels, or of style.paper at
// style.dpi (kPaperPngDpi when 0); RGBA when the background is transparent.
// Finishes the sink.
void WriteStarPrintPng(const StarState& st, int scale, const PrintStyle& style, ByteSink& sink);

}  // namespace tavrim

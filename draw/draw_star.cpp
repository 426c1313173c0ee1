#include "draw/draw_star.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "draw/canvas.h"
#include "draw/face_seeds.h"
#include "star/ellipse.h"
#include "star/state.h"

namespace tavrim {

namespace {

// Pixel arithmetic that would leave the 64-bit range is the same fault as a
// real that converts out of it.
std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) RaiseFault(FpFaultKind::Invalid);
    return sum;
}
std::int64_t Sub(std::int64_t a, std::int64_t b) {
    std::int64_t diff;
    if (__builtin_sub_overflow(a, b, &diff)) RaiseFault(FpFaultKind::Invalid);
    return diff;
}

// Table entries and registers index the arrays; a corrupted one must not
// read outside them.
int Index(std::int32_t i) {
    if (i < 0 || i > kMaxIndex) throw std::out_of_range("point or line number out of range");
    return i;
}

// The end point of drawn line e.
int EndOf(const StarState& s, std::int32_t e) {
    if (e < 0 || e > 18) throw std::out_of_range("drawn line number out of range");
    return Index(s.LineEnd[e]);
}

Real ScaleReal(const StarState& s) { return static_cast<Real>(s.Scale); }

// Trunc64 for the arcs' many pixels: rounding in the current mode and then
// stepping toward zero gives the same integer without switching the FPU's
// rounding mode and back for every conversion.
std::int64_t Cut(Real v) {
    if (!(std::fabs(v) < 4611686018427387904.0L)) return Trunc64(v);  // 2^62, NaN
    std::int64_t n;  // v rounded in the current mode: floor(v) or ceil(v)
    __asm__("fistpll %0" : "=m"(n) : "t"(v) : "st");
    const Real rounded = static_cast<Real>(n);
    if (v >= 0.0L && rounded > v) --n;
    if (v < 0.0L && rounded < v) ++n;
    return n;
}

// The arcs' pixel of world point (c*x, y): cut toward zero, no rounding.
std::int64_t ArcPixelX(const StarState& s, int c, Real x) { return Cut(Fin(Fin(1.0L + c * x) * ScaleReal(s))); }
std::int64_t ArcPixelY(const StarState& s, Real y) { return Cut(Fin(Fin(1.0L - y) * ScaleReal(s))); }

// A pass of an arc may step at most across the whole canvas twice; a real
// Star needs a quarter of that, and the bound keeps an end point on the wrong
// side of the apex from stepping for ever.
long ArcStepLimit(int canvasSide) { return 2L * canvasSide / 4 + 16; }

// The same Star drawn and filled at 200 pixels per unit on `canvas`, from
// a copy of the record: the caller's record is left as its own drawing
// leaves it, whatever the drawing at 200 does to the registers and point 40.
// The canvas is whitened whole first, brush included, so nothing of an
// earlier drawing (a fill outside the disc, a brush left red by a drawing
// that stopped on a fault) colours this one.
void DrawAt200(const StarState& s, Canvas& canvas) {
    canvas.SetBrushColour(clWhite);
    canvas.Rectangle(-1, -1, canvas.Width() + 1, canvas.Height() + 1);
    StarState at200 = s;
    at200.Scale = 200;
    DrawStar(at200, canvas);
}

}  // namespace

void DrawStar(StarState& s, Canvas& canvas) {
    circ(s, canvas, 1.0L);
    circ(s, canvas, s.B[5]);
    for (s.CurE = 1; s.CurE <= 18; ++s.CurE) {
        if (s.Planar > 0) {
            line(s, canvas);
        } else if (s.CurE <= 5 || (s.CurE >= 10 && s.CurE <= 13)) {
            elips1(s, canvas);
        } else {
            elips2(s, canvas);
        }
    }
    Fill(s, canvas);
}

void circ(StarState& s, Canvas& canvas, Real r) {
    const std::int64_t scale = s.Scale;
    const std::int64_t k = Trunc64(Fin(Fin(r * ScaleReal(s)) + 0.5L));
    canvas.Ellipse(Sub(scale, k), Sub(scale, k), Add(scale, k), Add(scale, k));
}

void line(StarState& s, Canvas& canvas) {
    const int e = s.CurE;
    s.CurT = EndOf(s, e);
    const int t = s.CurT;
    // The apex is above the centre for the upper family, below for the lower,
    // whatever the sign of B.
    Real b = std::fabs(s.B[e]);
    if (e >= 10) b = 0.0L - b;
    const Real scale = ScaleReal(s);
    const std::int64_t apexY = Trunc64(Fin(Fin(Fin(1.0L - b) * scale) + 0.5L));
    const std::int64_t endY = Trunc64(Fin(Fin(Fin(1.0L - s.Y[t]) * scale) + 0.5L));
    const std::int64_t rightX = Trunc64(Fin(Fin(Fin(1.0L + s.X[t]) * scale) + 0.5L));
    const std::int64_t leftX = Trunc64(Fin(Fin(Fin(1.0L - s.X[t]) * scale) + 0.5L));
    canvas.MoveTo(s.Scale, apexY);
    canvas.LineTo(rightX, endY);
    canvas.MoveTo(s.Scale, apexY);
    canvas.LineTo(leftX, endY);
}

// Steps in x from the apex, 4 pixels at a time, then draws to the end point
// and one pixel beyond it outward, so the end pixel itself is painted.
void elips1(StarState& s, Canvas& canvas) {
    const int t = EndOf(s, s.CurE);  // checked before the arrays are indexed by CurE
    EllipseCoeffs(s);
    s.CurT = 40;
    const Real d = Div(4.0L, ScaleReal(s));
    int c = 1;
    const long limit = ArcStepLimit(canvas.Width());
    for (int pass = 0; pass < 2; ++pass) {
        s.X[40] = 0.0L;
        EllipseY(s);
        canvas.MoveTo(s.Scale, ArcPixelY(s, s.Y[40]));
        c = -c;
        s.X[40] = Fin(s.X[40] + d);
        long steps = 0;
        do {
            EllipseY(s);
            canvas.LineTo(ArcPixelX(s, c, s.X[40]), ArcPixelY(s, s.Y[40]));
            s.X[40] = Fin(s.X[40] + d);
        } while (std::fabs(s.X[40]) <= s.X[t] && ++steps < limit);
        s.X[40] = s.X[t];
        EllipseY(s);
        const std::int64_t py = ArcPixelY(s, s.Y[40]);
        canvas.LineTo(ArcPixelX(s, c, s.X[40]), py);
        canvas.LineTo(Trunc64(Fin(Fin(Fin(1.0L + c * s.X[40]) * ScaleReal(s)) + c)), py);
    }
}

// Steps in y from the apex (down for lines 6 to 9, up for 14 to 18), then
// draws to the end point and one pixel beyond it away from the x axis.
void elips2(StarState& s, Canvas& canvas) {
    const int t = EndOf(s, s.CurE);
    EllipseCoeffs(s);
    const Real step = s.CurE >= 10 ? 4.0L : -4.0L;
    const Real d = Div(step, ScaleReal(s));
    int c = 1;
    s.CurT = 40;
    const long limit = ArcStepLimit(canvas.Height());
    for (int pass = 0; pass < 2; ++pass) {
        s.X[40] = 0.0L;
        EllipseY(s);
        canvas.MoveTo(s.Scale, ArcPixelY(s, s.Y[40]));
        c = -c;
        s.Y[40] = Fin(s.Y[40] + d);
        long steps = 0;
        do {
            EllipseX(s);
            canvas.LineTo(ArcPixelX(s, c, s.X[40]), ArcPixelY(s, s.Y[40]));
            s.Y[40] = Fin(s.Y[40] + d);
        } while (std::fabs(Fin(s.Y[40] - s.Y[t])) >= std::fabs(d) && ++steps < limit);
        s.Y[40] = s.Y[t];
        EllipseX(s);
        canvas.LineTo(ArcPixelX(s, c, s.X[40]), ArcPixelY(s, s.Y[40]));
        const std::int64_t beyondY =
            Trunc64(Fin(Fin(Fin(1.0L - s.Y[40]) * ScaleReal(s)) - Sgn(s.Y[40])));
        canvas.LineTo(ArcPixelX(s, c, s.X[40]), beyondY);
    }
}

// Seeds each cell from FillTab: centre-column seeds 2 pixels below or above
// an axis point, the others 2 pixels below or above a point and 4 pixels
// toward the axis, on both sides.
void Fill(StarState& s, Canvas& canvas) {
    const std::int64_t scale = s.Scale;
    const Real sr = ScaleReal(s);
    auto cut = [](Real v) { return Trunc64(Fin(v)); };
    // Below 200 pixels per unit cells shrink to a few pixels while the lines
    // stay one pixel wide, and above it whole-pixel offsets, even scaled up,
    // fall out of the thin bands near 90 degrees: at any other scale each
    // region takes the colour most of it has in the drawing at 200.
    if (scale != 200) {
        if (!canvas.HasPixels()) {
            // Nothing to colour; the drawing at 200 still runs, without
            // pixels, so that a Star it faults on faults here too.
            static thread_local Canvas blind200 = Canvas::WithoutPixels(401, 401);
            DrawAt200(s, blind200);
            canvas.SetBrushColour(clWhite);
            return;
        }
        // Kept between drawings: a new one each time costs more in page
        // faults than the drawing; whitening it in place costs little.
        static thread_local Canvas at200(401, 401);
        DrawAt200(s, at200);
        const std::vector<PixelSeed> seeds = SeedsAsAt200(canvas, at200, s.Scale);
        for (const PixelSeed& seed : seeds) {
            canvas.SetBrushColour(seed.group % 2 == 1 ? clRed : clBlue);
            canvas.FloodFill(seed.x, seed.y, clBlack);
        }
        canvas.SetBrushColour(clWhite);
        return;
    }
    const std::int64_t dy = 2, dx = 4;
    for (int g = 1; g <= 4; ++g) {
        canvas.SetBrushColour(g % 2 == 1 ? clRed : clBlue);
        // Pairs occupy rows 3 to 2 + 2n of the table's 9 rows.
        const int n = s.FillTab[0][g] < 0 ? 0 : (s.FillTab[0][g] > 3 ? 3 : s.FillTab[0][g]);
        int t = Index(s.FillTab[1][g]);
        canvas.FloodFill(scale, Add(Sub(scale, cut(s.Y[t] * sr)), dy), clBlack);
        t = Index(s.FillTab[2][g]);
        canvas.FloodFill(scale, Sub(Sub(scale, cut(s.Y[t] * sr)), dy), clBlack);
        for (int j = 1; j <= n; ++j) {
            t = Index(s.FillTab[2 + j][g]);
            std::int64_t p = cut(Fin(s.X[t] * sr) + 0.5L);
            std::int64_t q = cut(s.Y[t] * sr);
            canvas.FloodFill(Sub(Add(scale, p), dx), Add(Sub(scale, q), dy), clBlack);
            canvas.FloodFill(Add(Sub(scale, p), dx), Add(Sub(scale, q), dy), clBlack);
            const int u = Index(s.FillTab[2 + n + j][g]);
            p = cut(s.X[u] * sr);
            q = cut(s.Y[u] * sr);
            canvas.FloodFill(Sub(Add(scale, p), dx), Sub(Sub(scale, q), dy), clBlack);
            canvas.FloodFill(Add(Sub(scale, p), dx), Sub(Sub(scale, q), dy), clBlack);
        }
    }
    canvas.SetBrushColour(clWhite);
}

}  // namespace tavrim

// The four colours of a Star's picture, for comparing pictures made in
// different ways (the raster, the SVG rendered, the PDF rendered).
#pragma once

namespace tavrim::testing {

enum Ink { kWhite, kRed, kBlue, kBlack };

// The nearest of the four colours, so anti-aliased edges take a side.
inline Ink Classify(int r, int g, int b) {
    const int ref[4][3] = {{255, 255, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}};
    int best = 0;
    long bestD = -1;
    for (int k = 0; k < 4; ++k) {
        const long d = (r - ref[k][0]) * (r - ref[k][0]) + (g - ref[k][1]) * (g - ref[k][1]) +
                       (b - ref[k][2]) * (b - ref[k][2]);
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = k;
        }
    }
    return static_cast<Ink>(best);
}

}  // namespace tavrim::testing

/*
 * Turns the fill table into coloured outlines: each entry becomes a seed, and the arrangement
 * returns the face lying in the seed's direction from its point. Table order matters, since the
 * last seed to reach a face sets its colour. Only right-half faces are traced; the left ones are
 * reflections.
 */
#include "draw/figure_cells.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "star/constants.h"

namespace tavrim {

Real SeedDirection(bool centre, bool above) {
    // On the axis, the right half's side of the vertical: the left half is
    // its mirror image.
    constexpr Real kBeside = 1e-9L;
    if (centre) return above ? kPi / 2.0L - kBeside : kBeside - kPi / 2.0L;
    return std::atan2(above ? 1.0L : -1.0L, -2.0L);
}

std::vector<CellSeed> CellSeeds(const StarState& st) {
    std::vector<CellSeed> seeds;
    auto add = [&](std::int32_t point, bool centre, bool above, int group) {
        if (point >= 1 && point <= 33) seeds.push_back({point, centre, above, group});
    };
    for (int g = 1; g <= 4; ++g) {
        // The clamp keeps the row index below at 2 + 3 + 3 = 8 or less. The upper points follow
        // the n lower ones: for n = 2, rows 3 and 4 seed downward, 5 and 6 upward.
        const int n = std::clamp(st.FillTab[0][g], 0, 3);
        add(st.FillTab[1][g], true, false, g);
        add(st.FillTab[2][g], true, true, g);
        for (int j = 1; j <= n; ++j) {
            add(st.FillTab[2 + j][g], false, false, g);
            add(st.FillTab[2 + n + j][g], false, true, g);
        }
    }
    return seeds;
}

std::vector<FilledCell> FigureCells(const StarState& st, const FigureArrangement& arrangement, Real tolerance) {
    struct Found {
        SvgPolyline face;
        int group;
    };
    std::vector<Found> found;
    std::map<int, std::size_t> byFace;
    for (const CellSeed& seed : CellSeeds(st)) {
        int id = -1;
        SvgPolyline face = arrangement.FaceAt(seed.point, SeedDirection(seed.centre, seed.above), tolerance, &id);
        if (face.empty()) continue;
        const auto it = byFace.find(id);
        if (it != byFace.end()) {
            // Only the colour changes; the cell keeps its first place in the output.
            found[it->second].group = seed.group;
            continue;
        }
        byFace[id] = found.size();
        found.push_back({std::move(face), seed.group});
    }
    std::vector<FilledCell> cells;
    for (Found& f : found) {
        SvgPolyline mirror;
        // Reflection reverses the winding, so reading backwards keeps it counter-clockwise. This
        // must precede the move of f.face.
        for (auto it = f.face.rbegin(); it != f.face.rend(); ++it) mirror.push_back({0.0L - it->x, it->y});
        cells.push_back({std::move(f.face), f.group});
        cells.push_back({std::move(mirror), f.group});
    }
    return cells;
}

}  // namespace tavrim

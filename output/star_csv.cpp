/*
 * Makes one pass over the points and one over the lines, leaving the other kind's columns empty so
 * that each row has six fields.
 */
#include "output/star_csv.h"

#include "output/full_real.h"

namespace tavrim {

std::string StarCsv(const StarState& s) {
    std::string csv = "kind,n,x,y,fi,b\n";
    for (int n = 1; n <= 41; ++n) {
        csv += "point," + std::to_string(n) + "," + FullReal(s.X[n]) + "," + FullReal(s.Y[n]) + ",,\n";
    }
    for (int n = 1; n <= 41; ++n) {
        csv += "line," + std::to_string(n) + ",,," + FullReal(s.Fi[n]) + "," + FullReal(s.B[n]) + "\n";
    }
    return csv;
}

}  // namespace tavrim

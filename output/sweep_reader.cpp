#include "output/sweep_reader.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "star/constants.h"
#include "star/ellipse.h"
#include "star/state.h"

namespace tavrim {

namespace {

constexpr int kEllipseLines = 18;  // the drawn lines

std::string Number(Real v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

}  // namespace

bool SweepReader::Next() {
    const int record = file_.records() + 1;
    // The values alone first: the record is judged before anything is
    // computed from it.
    const int lastPlanar = star_.Planar;
    star_.Planar = 1;
    const Real angle = ReadRecord(file_, star_);
    if (file_.records() < record) {
        if (record == 1) throw SweepFileError(file_.path(), 1, "the file holds no records");
        star_.Planar = lastPlanar;  // the state stays the last Star's, as drawn
        return false;
    }
    storedAngle_ = angle;
    if (record == 1) return true;
    const std::string label = "record " + std::to_string(record) + ": ";
    if (angle < 0.0L) {
        throw SweepFileError(file_.path(), record, label + "angle is negative (" + Number(angle) + " radians)");
    }
    // Every message and frame names the record's angle in degrees.
    if (!std::isfinite(storedDegrees())) {
        throw SweepFileError(file_.path(), record,
                             label + "angle too large for degrees (" + Number(angle) + " radians)");
    }
    // A sphere smaller than the circle holds no Star. (Radius 0 is left to
    // the division by zero of Prepare, as an endless run of zero bytes has
    // always ended.)
    if (star_.R < 1.0L && star_.R != 0.0L) {
        throw SweepFileError(file_.path(), record, label + "the sphere's radius is below 1 (R = " + Number(star_.R) + ")");
    }
    return true;
}

Real SweepReader::storedDegrees() const { return storedAngle_ / kPi * 180.0L; }

void SweepReader::Prepare() {
    StarState& s = star_;
    if (planar()) {
        s.Planar = 1;
        return;
    }
    s.Planar = 0;
    for (int k = 1; k <= kEllipseLines; ++k) {
        s.CurE = k;
        EllipseCoeffs(s);
    }
}

}  // namespace tavrim

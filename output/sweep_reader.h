// The records of a sweep file read back as Stars, the one reading shared by
// the replay and the check so that both give the same verdict on a file:
// the first record is the planar Star, every later one a Star on a sphere.
#pragma once

#include "output/sweep_file.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

class SweepReader {
public:
    // Reads the records of `file` into `star`.
    SweepReader(SweepFile& file, StarState& star) : file_(file), star_(star) {}

    // Reads the next record's values into the Star; false at the end of
    // the file after at least one record, the Star left as the last record
    // made it. Throws SweepFileError naming the
    // record when the file holds no record at all, ends inside a record,
    // holds a value that is not a finite number, or a record that cannot be
    // a Star: a negative angle, an angle too large to say in degrees, a
    // sphere radius below 1. (A sphere of radius 0, as an endless run of
    // zero bytes gives, ends in the division by zero of Prepare.)
    bool Next();

    int record() const { return file_.records(); }  // the record just read, 1-based
    bool planar() const { return record() == 1; }
    // The record's own stored angle in degrees, for messages; computed
    // without floating-point checks, so it never faults.
    Real storedDegrees() const;
    // The angle the Star is drawn at: the stored one, 0 for the planar Star,
    // whose stored angle is not used.
    Real angle() const { return planar() ? 0.0L : storedAngle_; }

    // Sets Planar for the record and, on the sphere, computes the ellipse
    // coefficients of lines 1 to 18 that the drawing needs. A floating-point
    // fault of the coefficients propagates as FpFault.
    void Prepare();

private:
    SweepFile& file_;
    StarState& star_;
    Real storedAngle_ = 0.0L;
};

}  // namespace tavrim

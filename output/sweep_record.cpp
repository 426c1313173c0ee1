/*
 * Converts between a Star and the fixed sequence of 130 ten-byte values. RecordField maps a
 * position to its field for both directions, so they cannot disagree about the order, and
 * RecordValueName repeats the same arithmetic for messages. Encoding refuses a value before
 * converting it; decoding checks the bytes before storing them, but stores as it goes, so a
 * failure can leave the state half replaced.
 */
#include "output/sweep_record.h"

#include <string>

#include "output/extended_codec.h"
#include "star/ellipse.h"
#include "star/state.h"

namespace tavrim {

namespace {

constexpr int kEllipseLines = 18;  // the drawn lines; the rest keep no coefficients

// The field a record value at position i (>= 2) belongs to.
template <class State>
auto& RecordField(State& s, int index) {
    const int k = (index - 2) / 4 + 1;
    switch ((index - 2) % 4) {
        case 0: return s.X[k];
        case 1: return s.Y[k];
        case 2: return s.B[k];
        default: return s.Fi[k];
    }
}

std::string RecordLabel(int record) { return "record " + std::to_string(record); }

}  // namespace

std::string RecordValueName(int index) {
    if (index == 0) return "R";
    if (index == 1) return "angle";
    // The order must match the cases of RecordField, or errors would name the wrong value.
    static const char* const kNames[] = {"X", "Y", "B", "Fi"};
    return std::string(kNames[(index - 2) % 4]) + "[" + std::to_string((index - 2) / 4 + 1) + "]";
}

RecordBytes EncodeRecord(const StarState& s, Real angle, int record) {
    RecordBytes bytes{};
    for (int i = 0; i < kRecordValues; ++i) {
        const Real v = i == 0 ? s.R : (i == 1 ? angle : RecordField(s, i));
        if (!std::isfinite(v)) {
            throw SweepFileError("", record,
                                 RecordLabel(record) + ": " + RecordValueName(i) +
                                     " is not a finite number");
        }
        EncodeExtended(v, std::span<std::uint8_t, kExtendedSize>(bytes.data() + 10 * i, 10));
    }
    return bytes;
}

Real DecodeRecord(StarState& s, std::span<const std::uint8_t> bytes, int record) {
    // This start value is never returned: without a second value the input is short and the
    // function throws.
    Real angle = -1.0L;
    // Of 35 bytes, 3 values are whole: R, the angle and X[1] are stored before the error for the
    // short record.
    const std::size_t whole = bytes.size() < kRecordSize ? bytes.size() / 10 : kRecordValues;
    for (std::size_t i = 0; i < whole; ++i) {
        const auto value = bytes.subspan(10 * i).first<kExtendedSize>();
        const ExtendedProblem problem = CheckExtended(value);
        if (problem != ExtendedProblem::None) {
            throw SweepFileError("", record,
                                 RecordLabel(record) + ": " + RecordValueName(static_cast<int>(i)) +
                                     " " + DescribeExtendedProblem(problem));
        }
        const Real v = DecodeExtended(value);
        if (i == 0) {
            s.R = v;
        } else if (i == 1) {
            angle = v;
        } else {
            RecordField(s, static_cast<int>(i)) = v;
            const int k = (static_cast<int>(i) - 2) / 4 + 1;
            const bool lastOfLine = (i - 2) % 4 == 3;
            if (lastOfLine && k <= kEllipseLines && s.Planar == 0) {
                s.CurE = k;
                EllipseCoeffs(s);
            }
        }
    }
    if (bytes.size() < kRecordSize) {
        throw SweepFileError("", record,
                             "the file ends inside " + RecordLabel(record) + " (" +
                                 std::to_string(bytes.size()) + " of " +
                                 std::to_string(kRecordSize) + " bytes)");
    }
    return angle;
}

}  // namespace tavrim

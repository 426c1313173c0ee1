// The sweep file: a headerless sequence of 1300-byte records, one per Star.
// SweepFile owns the descriptor and counts the whole records that passed
// through it, so errors can name the record and a failed write can be cut
// back to the last whole record.
#pragma once

#include <string>

#include "output/sweep_file_error.h"
#include "output/sweep_record.h"
#include "star/reals.h"
#include "star/state.h"

namespace tavrim {

class SweepFile {
public:
    // Creates the file afresh (an existing one is emptied).
    static SweepFile CreateForWriting(const std::string& path);
    static SweepFile OpenForReading(const std::string& path);

    SweepFile(SweepFile&& other) noexcept;
    SweepFile& operator=(SweepFile&& other) noexcept;
    SweepFile(const SweepFile&) = delete;
    SweepFile& operator=(const SweepFile&) = delete;
    ~SweepFile();  // closes, ignoring errors; call Close() to hear of them

    void Close();

    const std::string& path() const { return path_; }
    int records() const { return records_; }  // whole records written or read so far
    int fd() const { return fd_; }

private:
    SweepFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    friend void WriteRecord(SweepFile& file, const StarState& s, Real angle);
    friend Real ReadRecord(SweepFile& file, StarState& s);

    int fd_ = -1;
    std::string path_;
    int records_ = 0;
};

// Appends the record of the Star `s` and `angle` in one write.
// A failed or short write truncates the file back to its last whole record
// and throws SweepFileError naming the record.
void WriteRecord(SweepFile& file, const StarState& s, Real angle);

// Reads the next record into `s` (see DecodeRecord) and returns its
// angle, or -1 when the file ends at a record boundary. A record cut short,
// a bad value or a read error throws SweepFileError; a floating-point fault
// of the ellipse coefficients propagates as FpFault (its record is
// file.records() + 1).
Real ReadRecord(SweepFile& file, StarState& s);

}  // namespace tavrim

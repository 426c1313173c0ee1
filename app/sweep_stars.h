// The records of a sweep file as the replay shows them: read by the one
// SweepReader, prepared and drawn. Every command that reads a sweep file
// (the replay, the check, the export, the certification of a file) goes
// through it, so that one file gets one verdict from all of them: a record
// the replay cannot draw fails every command at that record.
#pragma once

#include <string>

#include "app/workspace.h"
#include "output/sweep_file.h"
#include "output/sweep_reader.h"

namespace tavrim {

class SweepStars {
public:
    // Opens `path` for reading into the Workspace's Star and canvas;
    // throws SweepFileError when it cannot be opened.
    SweepStars(Workspace& ws, const std::string& path);
    SweepStars(const SweepStars&) = delete;  // the reader holds the file
    SweepStars& operator=(const SweepStars&) = delete;

    // Reads the next record, prepares it and draws it over the canvas; the
    // Workspace's place names the record (and its stored angle) for every
    // error. False at the end of the file after at least one record. Throws
    // as SweepReader::Next does, and FpFault when the record cannot be drawn.
    bool Next();

    const SweepReader& reader() const { return reader_; }
    void Close() { file_.Close(); }

private:
    Workspace& ws_;
    SweepFile file_;
    SweepReader reader_;
};

}  // namespace tavrim

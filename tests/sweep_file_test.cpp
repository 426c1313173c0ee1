/*
 * Writes, reads and damages 1300-byte sweep records and checks the values, the error text and the
 * record count that result. Tests build a state in the fixture's shared s, turn it into bytes
 * through WriteRecord or EncodeRecord, then clear s and read back, so a match can only come from
 * the bytes. Whether a state is planar is not stored, so a test sets s.Planar before each decode.
 * Damaged files are assembled by hand with WriteAll in a temporary directory that lives for one
 * test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "output/extended_codec.h"
#include "output/sweep_file.h"
#include "star/constants.h"
#include "star/ellipse.h"
#include "star/state.h"

using namespace tavrim;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class SweepFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array; dir_ takes
        // the finished name only after the call succeeds.
        char pattern[] = "/tmp/sweep_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    StarState s;

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    static Bytes ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteAll(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A spherical Star-like state: every line a proper ellipse.
    void FillSpherical(Real r) {
        // B runs from 0.31 to 0.62 and is never zero, which keeps EllipseCoeffs from dividing by
        // zero on a spherical read. Planar is left for the caller to set.
        s.R = r;
        for (int k = 1; k <= kRecordLines; ++k) {
            s.X[k] = 0.01L * k;
            s.Y[k] = -0.02L * k;
            s.B[k] = 0.3L + 0.01L * k;
            s.Fi[k] = 0.05L * k;
        }
    }

    // Fills the coefficients with a value no decode would produce by chance, so that an untouched
    // entry can be told from a recomputed one.
    void FillKSentinels(Real v) {
        for (int k = 1; k <= kMaxIndex; ++k) s.Kxx[k] = s.Kxy[k] = s.Kyy[k] = v;
    }

    fs::path dir_;
};

// Runs f and returns a copy of the SweepFileError it throws, so the caller can check the record
// number and the text together. If nothing is thrown the test is marked failed but goes on, with
// record -1, which matches no expected number. Other exception types pass through.
template <typename F>
SweepFileError CatchSweepError(F f) {
    try {
        f();
    } catch (const SweepFileError& e) {
        return e;
    }
    ADD_FAILURE() << "no SweepFileError";
    return SweepFileError("", -1, "none");
}

}  // namespace

TEST_F(SweepFileTest, WholeRecordsYieldTheirAnglesThenMinusOne) {
    const std::string path = PathOf("tav.bin");
    const Real angles[] = {0.0L, kOneDegree, kOneDegree + kHalfDegree};
    {
        SweepFile file = SweepFile::CreateForWriting(path);
        s.R = 1.0L;
        for (const Real a : angles) {
            // The same product is compared after reading; equality is exact because the ten stored
            // bytes hold the whole extended value.
            s.X[7] = a * 3.0L;  // something that differs per record
            WriteRecord(file, s, a);
        }
        EXPECT_EQ(file.records(), 3);
        file.Close();
    }
    EXPECT_EQ(fs::file_size(path), 3 * kRecordSize);

    s = StarState{};
    // Lines here have B = 0, and a spherical read would divide by it while recomputing the
    // ellipses. Planar mode skips that step.
    s.Planar = 1;
    SweepFile file = SweepFile::OpenForReading(path);
    for (const Real a : angles) {
        EXPECT_EQ(ReadRecord(file, s), a);
        EXPECT_EQ(s.X[7], a * 3.0L);
        EXPECT_EQ(s.R, 1.0L);
    }
    EXPECT_EQ(ReadRecord(file, s), -1.0L);
    // The end is repeatable: a further read gives -1 again and does not raise the record count.
    EXPECT_EQ(ReadRecord(file, s), -1.0L);
    EXPECT_EQ(file.records(), 3);

    // An empty file ends at once.
    WriteAll(PathOf("empty.bin"), {});
    SweepFile empty = SweepFile::OpenForReading(PathOf("empty.bin"));
    EXPECT_EQ(ReadRecord(empty, s), -1.0L);
}

TEST_F(SweepFileTest, RecordLayoutBytes) {
    const std::string path = PathOf("tav.bin");
    {
        SweepFile file = SweepFile::CreateForWriting(path);
        s.R = 1.0L;
        s.Planar = 1;
        WriteRecord(file, s, 0.0L);
        s.R = 57.25L;
        s.X[1] = 0.5L;
        s.Y[2] = -1.0L;
        s.B[3] = 2.0L;
        s.Fi[32] = 4.0L;
        WriteRecord(file, s, kOneDegree);
    }
    const Bytes bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 2 * kRecordSize);
    const Bytes first(bytes.begin(), bytes.begin() + 20);
    // Ten bytes for R = 1, low byte first, then ten for the angle 0. Literal bytes are needed here
    // and for the angle below, since the field loop compares against EncodeExtended and would miss
    // a change made in the codec itself.
    EXPECT_EQ(first, (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Line k starts at 20 + 40 * (k - 1), with X, Y, B and Fi at 0, 10, 20 and 30 from there. Y[2]
    // is thus at 20 + 40 + 10 = 70, and Fi[32] at 20 + 1240 + 30 = 1290.
    struct Field {
        std::size_t offset;
        Real value;
    } fields[] = {
        {0, 57.25L},         // R
        {10, kOneDegree},    // angle
        {20, 0.5L},          // X[1]
        {30 + 40, -1.0L},    // Y[2]
        {40 + 80, 2.0L},     // B[3]
        {1290, 4.0L},        // Fi[32], the last value
    };
    for (const auto& f : fields) {
        const ExtendedBytes expected = EncodeExtended(f.value);
        const Bytes got(bytes.begin() + kRecordSize + f.offset,
                        bytes.begin() + kRecordSize + f.offset + kExtendedSize);
        EXPECT_EQ(got, Bytes(expected.begin(), expected.end())) << "offset " << f.offset;
    }
    // The one-degree angle's bits: significand then sign-and-exponent word.
    const Bytes angle(bytes.begin() + kRecordSize + 10, bytes.begin() + kRecordSize + 20);
    EXPECT_EQ(angle, (Bytes{0xAE, 0xC8, 0xE9, 0x94, 0x12, 0x35, 0xFA, 0x8E, 0xF9, 0x3F}));
}

TEST_F(SweepFileTest, SphericalReadRecomputesEllipsesOfTheDrawnLinesOnly) {
    FillSpherical(2.5L);
    s.Planar = 0;
    const RecordBytes record = EncodeRecord(s, kOneDegree, 1);
    for (int k = 1; k <= 18; ++k) {
        // EllipseCoeffs works on the line named by CurE. The record was encoded before this loop,
        // so the expected coefficients cannot have come from it.
        s.CurE = k;
        EllipseCoeffs(s);
    }
    const StarState expected = s;

    for (const int planar : {0, 1}) {
        s = StarState{};
        s.Planar = planar;
        FillKSentinels(7.0L);
        EXPECT_EQ(DecodeRecord(s, record, 1), kOneDegree);
        for (int k = 1; k <= kMaxIndex; ++k) {
            const bool recomputed = planar == 0 && k <= 18;
            EXPECT_EQ(s.Kxx[k], recomputed ? expected.Kxx[k] : 7.0L) << planar << " " << k;
            EXPECT_EQ(s.Kxy[k], recomputed ? expected.Kxy[k] : 7.0L) << planar << " " << k;
            EXPECT_EQ(s.Kyy[k], recomputed ? expected.Kyy[k] : 7.0L) << planar << " " << k;
        }
        EXPECT_EQ(s.Fi[32], expected.Fi[32]);
        EXPECT_EQ(s.R, 2.5L);
        EXPECT_EQ(s.Planar, planar);
    }
}

TEST_F(SweepFileTest, FileEndingInsideARecordNamesItAndKeepsWhatWasRead) {
    FillSpherical(1.0L);
    const RecordBytes record = EncodeRecord(s, 0.0L, 1);
    struct Case {
        std::size_t size;
        int wholeRecords;
        const char* reason;
    } cases[] = {
        {kRecordSize - 1, 0, "the file ends inside record 1 (1299 of 1300 bytes)"},
        {kRecordSize + 700, 1, "the file ends inside record 2 (700 of 1300 bytes)"},
        {2 * kRecordSize + 5, 2, "the file ends inside record 3 (5 of 1300 bytes)"},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        while (bytes.size() < c.size) bytes.insert(bytes.end(), record.begin(), record.end());
        // Whole records are appended until the size is reached, then the surplus is cut. For 2000
        // bytes that is two records, 2600 bytes, trimmed to one record and 700 bytes.
        bytes.resize(c.size);
        const std::string path = PathOf("cut.bin");
        WriteAll(path, bytes);

        s = StarState{};
        s.Planar = 1;
        s.Fi[32] = 9.0L;
        SweepFile file = SweepFile::OpenForReading(path);
        for (int i = 0; i < c.wholeRecords; ++i) EXPECT_EQ(ReadRecord(file, s), 0.0L);
        // Set again because the whole records just read have overwritten Fi[32]. The sentinel must
        // be in place right before the failing read.
        s.Fi[32] = 9.0L;
        const SweepFileError e = CatchSweepError([&] { ReadRecord(file, s); });
        EXPECT_EQ(e.record, c.wholeRecords + 1);
        EXPECT_EQ(std::string(e.what()), path + ": " + c.reason);
        // Only the 1299-byte case gets far enough for this: one byte is missing, so every value
        // but Fi[32] is complete.
        if (c.size % kRecordSize == kRecordSize - 1) {
            EXPECT_EQ(s.B[32], 0.3L + 0.01L * 32);  // read before the end
            EXPECT_EQ(s.Fi[32], 9.0L);              // not in the file
        }
    }
}

TEST_F(SweepFileTest, BadValueNamesRecordAndValueAndKeepsEarlierValues) {
    FillSpherical(1.0L);
    const RecordBytes good = EncodeRecord(s, 0.0L, 1);
    // Y[1] is at 30 and each line takes 40 bytes, so Y[12] is 11 lines further on, at 470.
    const std::size_t y12 = 30 + 40 * 11;
    struct Case {
        std::size_t offset;
        ExtendedBytes bytes;
        const char* reason;
    } cases[] = {
        {y12, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}, "record 2: Y[12] is not a finite number"},
        {0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}, "record 2: R is not a finite number"},
        {10, {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F},
         "record 2: angle is not canonical (unnormal: exponent set, integer bit clear)"},
        {1290, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00},
         "record 2: Fi[32] is not canonical (pseudo-denormal: exponent zero, integer bit set)"},
    };
    for (const auto& c : cases) {
        RecordBytes bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.offset);
        Bytes file(good.begin(), good.end());
        file.insert(file.end(), bad.begin(), bad.end());
        const std::string path = PathOf("bad.bin");
        WriteAll(path, file);

        s = StarState{};
        s.Planar = 1;
        SweepFile sweep = SweepFile::OpenForReading(path);
        EXPECT_EQ(ReadRecord(sweep, s), 0.0L);
        s.X[12] = s.Y[12] = s.B[12] = -5.0L;
        const SweepFileError e = CatchSweepError([&] { ReadRecord(sweep, s); });
        EXPECT_EQ(e.record, 2);
        EXPECT_EQ(std::string(e.what()), path + ": " + c.reason);
        EXPECT_EQ(sweep.records(), 1);
        if (c.offset == y12) {
            EXPECT_EQ(s.X[12], 0.12L);  // read before the bad value
            EXPECT_EQ(s.Y[12], -5.0L);  // the bad value's target is untouched
            EXPECT_EQ(s.B[12], -5.0L);  // as is everything after it
        }
    }
}

// A fault in the arithmetic after the values are read must reach the caller as FpFault, not be
// turned into a SweepFileError. The record is not counted, and CurE stays at 4, the line that
// failed.
TEST_F(SweepFileTest, EllipseFaultPropagatesAsFloatingPointFault) {
    FillSpherical(2.0L);
    s.B[4] = 0.0L;
    s.Fi[4] = 0.0L;  // cos 0 / 0 in the coefficients
    const RecordBytes record = EncodeRecord(s, kOneDegree, 1);
    const std::string path = PathOf("fault.bin");
    WriteAll(path, Bytes(record.begin(), record.end()));
    s = StarState{};
    s.Planar = 0;
    SweepFile file = SweepFile::OpenForReading(path);
    EXPECT_THROW(ReadRecord(file, s), FpFault);
    EXPECT_EQ(file.records(), 0);
    EXPECT_EQ(s.CurE, 4);
}

TEST_F(SweepFileTest, UnopenablePathsNameThePathAndTheReason) {
    const std::string missing = PathOf("missing.bin");
    const SweepFileError e1 = CatchSweepError([&] { SweepFile::OpenForReading(missing); });
    EXPECT_EQ(std::string(e1.what()), missing + ": cannot open for reading: No such file or directory");
    EXPECT_EQ(e1.record, 0);

    // On POSIX a directory can be opened read-only and fails only when read, so the refusal has to
    // be made while opening for this message to appear.
    const SweepFileError e2 = CatchSweepError([&] { SweepFile::OpenForReading(dir_.string()); });
    EXPECT_EQ(std::string(e2.what()), dir_.string() + ": cannot open for reading: Is a directory");

    const std::string nowhere = PathOf("no/such/dir/tav.bin");
    const SweepFileError e3 = CatchSweepError([&] { SweepFile::CreateForWriting(nowhere); });
    EXPECT_EQ(std::string(e3.what()), nowhere + ": cannot create: No such file or directory");
}

TEST_F(SweepFileTest, NonFiniteStateIsRefusedBeforeWriting) {
    const std::string path = PathOf("tav.bin");
    SweepFile file = SweepFile::CreateForWriting(path);
    s.R = 1.0L;
    WriteRecord(file, s, 0.0L);
    s.B[3] = std::numeric_limits<Real>::quiet_NaN();
    const SweepFileError e = CatchSweepError([&] { WriteRecord(file, s, kOneDegree); });
    EXPECT_EQ(std::string(e.what()), path + ": record 2: B[3] is not a finite number");
    // The size is taken while the file is still open: the first record has already reached the
    // disk, and no byte of the refused one has.
    EXPECT_EQ(fs::file_size(path), kRecordSize);
}

// Every write to /dev/full fails with "no space", which shows that WriteRecord reports the error
// itself rather than leaving it to Close, and that a failed record is not counted.
TEST_F(SweepFileTest, WriteToAFullDeviceIsReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    SweepFile file = SweepFile::CreateForWriting("/dev/full");
    const SweepFileError e = CatchSweepError([&] { WriteRecord(file, s, 0.0L); });
    EXPECT_EQ(std::string(e.what()), "/dev/full: cannot write record 1: No space left on device");
    EXPECT_EQ(e.record, 1);
    EXPECT_EQ(file.records(), 0);
}

// A file size limit makes the third record's write stop part-way; the file
// is cut back to the two whole records.
TEST_F(SweepFileTest, FailedWriteLeavesOnlyWholeRecords) {
    const std::string path = PathOf("tav.bin");
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // The limit is 3100 bytes: two records take 2600, so the third can place 500 of its bytes
    // before the system refuses more.
    limited.rlim_cur = 2 * kRecordSize + 500;
    // A soft limit cannot be set above the hard one, so the test is skipped where the hard limit
    // is already lower.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < limited.rlim_cur) GTEST_SKIP();
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with "File too large" instead.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    SweepFileError error("", 0, "");
    {
        SweepFile file = SweepFile::CreateForWriting(path);
        s.R = 1.0L;
        WriteRecord(file, s, 0.0L);
        WriteRecord(file, s, kOneDegree);
        error = CatchSweepError([&] { WriteRecord(file, s, kHalfDegree); });
        EXPECT_EQ(file.records(), 2);
    }
    // Both settings apply to the whole process, so they are put back before the checks and before
    // other tests write files.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(error.record, 3);
    EXPECT_EQ(std::string(error.what()), path + ": cannot write record 3: File too large");
    EXPECT_EQ(fs::file_size(path), 2 * kRecordSize);
}

/*
 * Pins the printed report text line by line: five heading lines, then rows 1 to 41 with values cut
 * by the Star's accuracy and padded into columns. The fixture gathers what Report sends to the
 * Memo's sink, and the tests set a few fields before calling it. After a fault the lines already
 * logged remain, and CurE names the row that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/log.h"
#include "output/report.h"
#include "star/state.h"

using namespace tavrim;

namespace {

const std::string kRule(54, '-');
const std::string kZeroColumns = "        0        0        0        0";

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.Digits = 6;
        s.Accu = 1e8L;
        memo.sink = [this](const std::string& line) { lines.push_back(line); };
    }
    StarState s;
    Memo memo;
    std::vector<std::string> lines;
};

}  // namespace

// The width is a minimum: -0.123456 fills exactly nine characters, and -0.0123457 takes ten
// instead of being shortened.
TEST_F(ReportTest, FmtColPadsToNineAndKeepsLongerTexts) {
    struct Case {
        Real value;
        const char* text;
    } cases[] = {
        {0.0L, "        0"},
        {-0.123456L, "-0.123456"},
        {-0.0123457L, "-0.0123457"},
        {1e8L, "      1E8"},
        {0.00001L, "     1E-5"},
        {123456789.0L, "1.23457E8"},
        {-1234567.0L, "-1.23457E6"},
    };
    for (const auto& c : cases) EXPECT_EQ(FmtCol(c.value, 6), c.text);
}

TEST_F(ReportTest, AllZeroStarAppendsFortySixLines) {
    // An earlier line shows that Report appends to the log, and it shifts each index below by one.
    memo.Log("earlier line");
    Report(s, memo);
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_EQ(lines[1], "A=0 accu=1E8");
    EXPECT_EQ(lines[2], kRule);
    EXPECT_EQ(lines[3], "                 line N; y:=ax+b      point N;(x,y)");
    EXPECT_EQ(lines[4], "N                 fi         b        x         y");
    EXPECT_EQ(lines[5], kRule);
    for (int n = 1; n <= 41; ++n) {
        EXPECT_EQ(lines[5 + n], std::to_string(n) + kZeroColumns);
    }
    // The row counter ends one past the last row.
    EXPECT_EQ(s.CurE, 42);
}

TEST_F(ReportTest, RowsCutTowardZeroAndLongValuesPushRight) {
    s.R = 1.2L;
    s.B[7] = 0.5L;
    s.X[7] = 0.25L;
    s.Y[7] = -0.75L;
    s.Fi[12] = -0.0123457L;
    s.Fi[3] = 0.999999999L;
    s.B[3] = -0.000000005L;
    s.X[3] = 0.000000009L;
    Report(s, memo);
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines[0], "A=1.2 accu=1E8");
    EXPECT_EQ(lines[4 + 7], "7        0      0.5     0.25    -0.75");
    // The cut leaves 0.99999999 in fi, which six significant digits then round up to 1; b and x
    // fall below 1e-8 and vanish.
    EXPECT_EQ(lines[4 + 3], "3        1        0        0        0");
    EXPECT_EQ(lines[4 + 12], "12-0.0123457        0        0        0");
}

// With 18 digits the formatting no longer hides the cut: -1.234567891 becomes -123456789.1, then
// -123456789, and prints as -1.23456789. Both texts have more than nine characters, so the columns
// touch.
TEST_F(ReportTest, CutKeepsEightDecimalsBeforeFormatting) {
    s.Digits = 18;
    s.Fi[1] = 0.999999999L;
    s.B[1] = -1.234567891L;
    Report(s, memo);
    EXPECT_EQ(lines[4 + 1], "10.99999999-1.23456789        0        0");
}

TEST_F(ReportTest, CommaSeparatorReachesEveryNumber) {
    memo.separator = ',';
    s.R = 1.2L;
    s.Y[2] = 0.5L;
    Report(s, memo);
    EXPECT_EQ(lines[0], "A=1,2 accu=1E8");
    EXPECT_EQ(lines[4 + 2], "2        0        0        0      0,5");
}

// The cut multiplies by the accuracy and divides by it again, so zero gives 0/0, an invalid
// operation and not a division by zero. The fault comes in row 1, after the five heading lines.
TEST_F(ReportTest, UnsetAccuracyIsZeroOverZero) {
    s.Accu = 0.0L;
    try {
        Report(s, memo);
        FAIL() << "no fault";
    } catch (const FpFault& f) {
        EXPECT_STREQ(f.what(), "Invalid floating point operation");
    }
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_EQ(s.CurE, 1);
}

TEST_F(ReportTest, OutOfRangeProductAbandonsTheReportKeepingEarlierLines) {
    s.X[20] = 1e11L;  // 1e19 does not fit a signed 64-bit integer
    try {
        Report(s, memo);
        FAIL() << "no fault";
    } catch (const FpFault& f) {
        EXPECT_STREQ(f.what(), "Invalid floating point operation");
    }
    // A row is logged as a whole, so the failing row 20 leaves no partial line behind the five
    // headings and 19 rows.
    ASSERT_EQ(lines.size(), 5u + 19u);
    EXPECT_EQ(lines.back(), "19" + kZeroColumns);
    EXPECT_EQ(s.CurE, 20);

    // Just inside the range the row is written.
    lines.clear();
    // 9e10 times 1e8 is 9e18, below the limit of about 9.22e18.
    s.X[20] = 9e10L;
    Report(s, memo);
    EXPECT_EQ(lines[4 + 20], "20        0        0     9E10        0");
}

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NumberText.h"
#include "TestVectors.h"

namespace {

struct Example {
    long double value;
    const char* text;
};

// The documented examples, written with the comma.
const Example kExamples[] = {
    {1, "1"},
    {-0.3L, "-0,3"},
    {1.0L / 3, "0,333333333333333"},
    {2.0L / 3, "0,666666666666667"},
    {0.0001L, "0,0001"},
    {0.00005L, "5E-5"},
    {-0.0000015L, "-1,5E-6"},
    {1200, "1200"},
    {999999999999999.0L, "999999999999999"},
    {1e15L, "1E15"},
    {9999999999999999.0L, "1E16"},
    {123456789012345678.0L, "1,23456789012346E17"},
    {0, "0"},
};

TEST(NumberText, DocumentedExamplesWithBothSeparators)
{
    for (const auto& example : kExamples) {
        EXPECT_EQ(FloatToStr(example.value, ','), example.text) << ToHex20(example.value);
        EXPECT_EQ(FloatToStr(example.value, '.'), MirrorSeparators(example.text)) << ToHex20(example.value);
    }
}

TEST(NumberText, MatchesReferenceTable)
{
    const auto rows = ReadTsv("number_text.tsv");
    ASSERT_GT(rows.size(), 1000u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.columns.size(), 2u) << "line " << row.line;
        const long double value = FromHex20(row.columns[0]);
        EXPECT_EQ(FloatToStr(value, ','), row.columns[1]) << "line " << row.line << " " << row.columns[0];
        EXPECT_EQ(FloatToStr(value, '.'), MirrorSeparators(row.columns[1])) << "line " << row.line;
    }
}

TEST(NumberText, ZerosDenormalsInfinitiesAndNaNs)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FloatToStr(-0.0L, ','), "0");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::denorm_min(), ','), "0");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<long double>::min() / 2, ','), "0");
    EXPECT_EQ(FloatToStr(inf, ','), "INF");
    EXPECT_EQ(FloatToStr(-inf, ','), "-INF");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::quiet_NaN(), ','), "NAN");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<long double>::quiet_NaN(), ','), "-NAN");
}

TEST(NumberText, NoTextStartsWithAZeroDigit)
{
    // The exponent estimate is one too large here; the digits shift left.
    EXPECT_EQ(FloatToStr(std::ldexp(1.0L, -681), ','), "9,96719495109757E-206");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::min(), ','), "3,36210314311209E-4932");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::max(), ','), "1,18973149535723E4932");
}

TEST(NumberText, IntegerText)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7), "7");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

}  // namespace

/*
 * Checks the text made from extended values and 32-bit integers. Most float inputs are given as 20
 * hex digits, so they are exact to the bit. Expected texts carry the comma and are mirrored for
 * the runs with the point. Floats come out with at most 15 significant digits, in plain or
 * exponent form depending on their size, and the Append functions must add the same text behind
 * what the string already holds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NumberText.h"
#include "TestVectors.h"

namespace {

struct Example {
    Extended value;
    const char* text;
};

// The documented examples, written with the comma; the fractions as the
// extended values nearest to them.
const Example kExamples[] = {
    {1, "1"},
    {FromHex20("BFFD999999999999999A"), "-0,3"},
    {FromHex20("3FFDAAAAAAAAAAAAAAAB"), "0,333333333333333"},
    {FromHex20("3FFEAAAAAAAAAAAAAAAB"), "0,666666666666667"},
    {FromHex20("3FF1D1B71758E219652C"), "0,0001"},
    {FromHex20("3FF0D1B71758E219652C"), "5E-5"},
    {FromHex20("BFEBC9539B8887229E90"), "-1,5E-6"},
    {1200, "1200"},
    {int64_t{999999999999999}, "999999999999999"},
    {int64_t{1000000000000000}, "1E15"},
    {int64_t{9999999999999999}, "1E16"},
    {int64_t{123456789012345678}, "1,23456789012346E17"},
    {0, "0"},
};

TEST(NumberText, DocumentedExamplesWithBothSeparators)
{
    // The examples straddle the switches between the two forms: 999999999999999 stays plain and
    // 1000000000000000 becomes 1E15, 0,0001 stays plain and 0,00005 becomes 5E-5. Sixteen nines
    // round to 15 digits and carry over to 1E16.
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
        const Extended value = FromHex20(row.columns[0]);
        EXPECT_EQ(FloatToStr(value, ','), row.columns[1]) << "line " << row.line << " " << row.columns[0];
        EXPECT_EQ(FloatToStr(value, '.'), MirrorSeparators(row.columns[1])) << "line " << row.line;
        // Appended, the same text follows what was there.
        std::string appended = "x";
        AppendFloatToStr(appended, value, ',');
        EXPECT_EQ(appended, "x" + row.columns[1]) << "line " << row.line;
    }
}

TEST(NumberText, ZerosDenormalsInfinitiesAndNaNs)
{
    // The values below the smallest normal print as a bare 0 without their sign, while infinities
    // and NaNs keep theirs.
    const struct {
        const char* hex;
        const char* text;
    } cases[] = {
        {"80000000000000000000", "0"},     // -0
        {"00000000000000000001", "0"},     // the smallest denormal
        {"80004000000000000000", "0"},     // minus half the smallest normal
        {"7FFF8000000000000000", "INF"},  {"FFFF8000000000000000", "-INF"},
        {"7FFFC000000000000000", "NAN"},  {"FFFFC000000000000000", "-NAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(FromHex20(c.hex), ','), c.text) << c.hex;
        std::string appended = "x";
        AppendFloatToStr(appended, FromHex20(c.hex), ',');
        EXPECT_EQ(appended, std::string("x") + c.text) << c.hex;
    }
}

// 2^-681 is about 10^-205.0014, just under a power of ten, so its leading digit belongs to
// exponent -206 and not to -205.
TEST(NumberText, NoTextStartsWithAZeroDigit)
{
    // The exponent estimate is one too large here; the digits shift left.
    EXPECT_EQ(FloatToStr(std::ldexp(1.0, -681), ','), "9,96719495109757E-206");
    EXPECT_EQ(FloatToStr(FromHex20("00018000000000000000"), ','), "3,36210314311209E-4932");  // smallest normal
    EXPECT_EQ(FloatToStr(FromHex20("7FFEFFFFFFFFFFFFFFFF"), ','), "1,18973149535723E4932");   // largest
}

TEST(NumberText, IntegerText)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7), "7");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
    // 2147483648 does not fit a 32-bit int, so the lowest value is written as a subtraction.
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    std::string appended = "n = ";
    AppendIntToStr(appended, -2147483647 - 1);
    AppendIntToStr(appended, 90);
    EXPECT_EQ(appended, "n = -214748364890");
}

}  // namespace

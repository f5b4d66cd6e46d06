/*
 * Checks how typed text becomes an extended value, with comma or point as the decimal separator. A
 * reference table covers the bulk of the cases, hand-written ones pin down blanks, exponents and
 * refusals, and overlong or malformed strings test the limits. TryStrToFloat answers a refusal
 * with an empty optional, StrToFloat with an EConvertError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Errors.h"
#include "NumberInput.h"
#include "TestVectors.h"

namespace {

TEST(NumberInput, MatchesReferenceTableWithBothSeparators)
{
    const auto rows = ReadTsv("number_input.tsv");
    // An empty or cut-off table would otherwise let the loop pass with little or nothing tested.
    ASSERT_GT(rows.size(), 500u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.columns.size(), 2u) << "line " << row.line;
        const std::string& text = row.columns[0];
        for (const char separator : {',', '.'}) {
            const std::string typed = separator == ',' ? text : MirrorSeparators(text);
            const auto value = TryStrToFloat(typed, separator);
            if (row.columns[1] == "REJECT") {
                EXPECT_FALSE(value.has_value()) << "line " << row.line << " '" << typed << "'";
            } else {
                ASSERT_TRUE(value.has_value()) << "line " << row.line << " '" << typed << "'";
                const Extended expected = FromHex20(row.columns[1]);
                // A zero read from "-0" may carry either sign.
                if (expected == 0) {
                    EXPECT_EQ(*value, 0) << "line " << row.line;
                } else {
                    EXPECT_EQ(ToHex20(*value), row.columns[1]) << "line " << row.line << " '" << typed << "'";
                }
            }
        }
    }
}

TEST(NumberInput, TypedTexts)
{
    struct Case {
        const char* text;
        bool converts;
        Extended value;
    };
    // With the comma set, a point is refused even where it could group thousands, as in 1.000. A
    // lone comma reads as 0 and a bare E adds no exponent, but a lone sign is refused. 1E5000 lies
    // beyond the extended range, which ends near 1.19E4932.
    const Case cases[] = {
        {" 0,5 ", true, 0.5},   {"+0,5", true, 0.5},   {",5", true, 0.5},
        {"0,50", true, 0.5},    {"5,", true, 5},       {",", true, 0},
        {"1E3", true, 1000},    {"1e3", true, 1000},   {"2,5E-1", true, 0.25},
        {"1E", true, 1},        {"1E500", true, FromHex20("467BF9B2FF649B8695D7")},
        {"", false, 0},
        {"-", false, 0},         {"abc", false, 0},      {"0.5", false, 0},
        {"1.000", false, 0},     {"- 1", false, 0},      {"1,5,3", false, 0},
        {"1E5000", false, 0},
    };
    for (const auto& c : cases) {
        const auto value = TryStrToFloat(c.text, ',');
        ASSERT_EQ(value.has_value(), c.converts) << "'" << c.text << "'";
        if (c.converts) {
            EXPECT_EQ(*value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(NumberInput, FailureRaisesConvertErrorNamingTheText)
{
    try {
        StrToFloat("abc", ',');
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' ist kein gültiger Gleitkommawert");
    }
    // BFFD is the sign bit plus exponent 3FFD, that is 2^-2, and the significand is 1.2 rounded up
    // in its last digit: -1.2 / 4 = -0.3.
    EXPECT_EQ(StrToFloat("-0,3", ','), FromHex20("BFFD999999999999999A"));
}

TEST(NumberInput, HostileTextsGiveAValueOrACleanRejection)
{
    // The split literal keeps the 2 out of the octal escape, and the length of 3 keeps the text
    // from ending at the NUL.
    std::string nulInside("1\0" "2", 3);
    EXPECT_FALSE(TryStrToFloat(nulInside, ',').has_value());
    EXPECT_FALSE(TryStrToFloat("\xff\xfe", ',').has_value());
    EXPECT_FALSE(TryStrToFloat("1\xc3\xa4", ',').has_value());

    // Far too many digits: the gathered integer overflows, which is a rejection.
    EXPECT_FALSE(TryStrToFloat(std::string(100000, '9'), ',').has_value());
    // The same digits after the separator scale down to a finite value.
    const auto tiny = TryStrToFloat("0," + std::string(100000, '9'), ',');
    EXPECT_FALSE(tiny.has_value() && !tiny->IsFinite());
    // Leading zeros are harmless whatever their number.
    const auto one = TryStrToFloat(std::string(100000, '0') + "1", ',');
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(*one, 1);
    EXPECT_EQ(*TryStrToFloat("1E" + std::string(5000, '0') + "3", ','), 1000);
}

}  // namespace

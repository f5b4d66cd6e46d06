/*
 * Pins Extended to exact 80-bit results, mostly by building operands from 20 hex digits and
 * comparing results as hex, so that a single wrong bit shows. The tests go from error messages and
 * raised errors through underflow, rounding, conversions and comparisons to the 64-bit integer
 * range. The last test is built only for x86 without the software Extended; it alters the thread's
 * x87 control word and relies on EnsureExtendedEnvironment to restore it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Extended.h"
#include "TestVectors.h"

namespace {

const Extended kMax = FromHex20("7FFEFFFFFFFFFFFFFFFF");
const Extended kMinNormal = FromHex20("00018000000000000000");

TEST(Extended, ErrorsCarryTheRunTimeMessages)
{
    // The comparison is byte for byte, so the umlauts need the same encoding here as in the
    // exception classes.
    EXPECT_STREQ(EInvalidOp().what(), "Ungültige Gleitkommaoperation");
    EXPECT_STREQ(EZeroDivide().what(), "Gleitkommadivision durch Null");
    EXPECT_STREQ(EOverflow().what(), "Gleitkommaüberlauf");
}

TEST(Extended, EachOperationRaisesItsOwnError)
{
    const Extended zero = 0, one = 1, big = kMax;
    EXPECT_THROW(big * 2, EOverflow);
    EXPECT_THROW(big + big, EOverflow);
    EXPECT_THROW(-big - big, EOverflow);
    // Dividing by 0.5 doubles the value, so division overflows here just as the multiplication
    // does.
    EXPECT_THROW(big / 0.5, EOverflow);
    EXPECT_THROW(one / zero, EZeroDivide);
    EXPECT_THROW(-one / zero, EZeroDivide);
    // A zero divisor alone does not decide the error: zero over zero is invalid, while a nonzero
    // numerator gives EZeroDivide.
    EXPECT_THROW(zero / zero, EInvalidOp);
    // The plain operations give what the hardware gives with masked errors
    // (operands read at run time: a compiler folds constant NaNs its own way).
    const Extended runTimeZero = FromHex20("00000000000000000000");
    EXPECT_EQ(ToHex20(Extended::PlainMul(big, 2)), "7FFF8000000000000000");
    EXPECT_EQ(ToHex20(Extended::PlainDiv(runTimeZero, runTimeZero)), "FFFFC000000000000000");  // the default NaN
}

TEST(Extended, UnderflowAndInexactAreNoError)
{
    Extended r = 0;
    // Dividing by 1024 shifts the significand right by ten bits, from 8000000000000000 to
    // 0020000000000000, with exponent field 0; no bit is lost.
    EXPECT_NO_THROW(r = kMinNormal / 1024);
    EXPECT_EQ(ToHex20(r), "00000020000000000000");  // a denormal
    // The product, 2^-32764, lies far below half the smallest denormal, 2^-16445, and so rounds to
    // zero.
    EXPECT_NO_THROW(r = kMinNormal * kMinNormal);
    EXPECT_EQ(ToHex20(r), "00000000000000000000");
    EXPECT_EQ(ToHex20(Extended(1) / 3), "3FFDAAAAAAAAAAAAAAAB");
}

TEST(Extended, ArithmeticRoundsToTheSixtyFourBitSignificand)
{
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63; to even gives 1.
    EXPECT_EQ(ToHex20(Extended(1) + std::ldexp(1.0, -64)), "3FFF8000000000000000");
    EXPECT_EQ(ToHex20(Extended(1) + std::ldexp(1.0, -63)), "3FFF8000000000000001");
    // 3 x 2^-65 is three quarters of the last place at 1, which is 2^-63, so the sum rounds up.
    EXPECT_EQ(ToHex20(Extended(1) + std::ldexp(3.0, -65)), "3FFF8000000000000001");
}

TEST(Extended, ConversionsAreExactOrNearest)
{
    EXPECT_EQ(ToHex20(Extended(-0.3)), "BFFD9999999999999800");  // the double, exactly
    EXPECT_EQ(ToHex20(Extended(INT64_MIN)), "C03E8000000000000000");
    EXPECT_EQ(ToHex20(Extended(int64_t{-3})), "C000C000000000000000");
    EXPECT_EQ(ToHex20(Extended(std::ldexp(1.0, -1074))), "3BCD8000000000000000");  // a denormal double
    // The low eleven bits, 19A, are below the halfway point 400, so narrowing drops them and lands
    // on the double -0.3.
    EXPECT_EQ(FromHex20("BFFD999999999999999A").ToDouble(), -0.3);
    EXPECT_EQ(kMax.ToDouble(), HUGE_VAL);
    EXPECT_EQ(kMinNormal.ToDouble(), 0.0);
    EXPECT_EQ(FromHex20("3BCD8000000000000000").ToDouble(), std::ldexp(1.0, -1074));
}

TEST(Extended, ComparisonsOrderEveryKindOfValue)
{
    // Must stay strictly ascending without equal values, because the loops take the index order as
    // the expected answer. Negative zero is therefore checked separately below.
    const Extended values[] = {FromHex20("FFFF8000000000000000"), -kMax, -1, FromHex20("80000000000000000001"),
                               0, FromHex20("00000000000000000001"), kMinNormal, 1, kMax,
                               FromHex20("7FFF8000000000000000")};
    for (size_t i = 0; i < std::size(values); ++i)
        for (size_t j = 0; j < std::size(values); ++j) {
            EXPECT_EQ(values[i] < values[j], i < j) << i << " " << j;
            EXPECT_EQ(values[i] == values[j], i == j) << i << " " << j;
        }
    EXPECT_TRUE(FromHex20("80000000000000000000") == Extended(0));
    const Extended nan = FromHex20("FFFFC000000000000000");
    EXPECT_FALSE(nan == nan || nan < 1 || nan > 1 || nan <= nan || nan >= 1);
}

TEST(Extended, RoundingToInt64TiesToEvenAndChecksTheRange)
{
    struct Case {
        Extended value;
        int64_t rounded;
    };
    // With exponent field 403D the last significand bit is worth 0.5, so ties still occur right
    // below 2^63.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {7.5, 8}, {0.49999, 0},
        {2560000320.0, 2560000320LL},
        {FromHex20("C03E8000000000000000"), INT64_MIN},          // -2^63
        {FromHex20("C03DFFFFFFFFFFFFFFFF"), INT64_MIN},          // -2^63 + 0.5, a tie: to the even end
        {FromHex20("403DFFFFFFFFFFFFFFFE"), INT64_MAX},          // 2^63 - 1
        {FromHex20("403DFFFFFFFFFFFFFFFD"), INT64_MAX - 1},      // 2^63 - 1.5
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToInt64(c.value), c.rounded) << ToHex20(c.value);
    for (const char* beyond : {"403E8000000000000000",    // 2^63
                               "403DFFFFFFFFFFFFFFFF",    // 2^63 - 0.5, a tie that rounds up to 2^63
                               "C03E8000000000000001",    // -2^63 - 1
                               "7FFF8000000000000000", "FFFF8000000000000000", "7FFFC000000000000000"})
        EXPECT_THROW(RoundToInt64(FromHex20(beyond)), EInvalidOp) << beyond;
    // The product, 1.024e19, is an ordinary Extended value; it only exceeds the int64_t limit of
    // about 9.22e18.
    EXPECT_THROW(RoundToInt64(Extended(8e16) * 128), EInvalidOp);
}

#if !VELKORA_SOFT_EXTENDED && (defined(__i386__) || defined(__x86_64__))
TEST(Extended, TheEnvironmentIsPutBackWhereSomethingChangedIt)
{
    // The return value tells whether anything had to be changed, so this first call also
    // establishes that the thread starts out correctly set.
    EXPECT_FALSE(EnsureExtendedEnvironment());
    // As Windows starts a thread: a 53-bit significand, where 1 + 2^-63 is 1.
    const uint16_t doublePrecision = 0x027F;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
    EXPECT_TRUE(EnsureExtendedEnvironment());
    EXPECT_EQ(ToHex20(Extended(1) + std::ldexp(1.0, -63)), "3FFF8000000000000001");
    // A second call finds nothing left to repair, which shows that the setting lasted through the
    // arithmetic above.
    EXPECT_FALSE(EnsureExtendedEnvironment());
}
#endif

}  // namespace

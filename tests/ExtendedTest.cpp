#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "Extended.h"

namespace {

const long double kMax = std::numeric_limits<long double>::max();

TEST(Extended, ErrorsCarryTheRunTimeMessages)
{
    EXPECT_STREQ(EInvalidOp().what(), "Ungültige Gleitkommaoperation");
    EXPECT_STREQ(EZeroDivide().what(), "Gleitkommadivision durch Null");
    EXPECT_STREQ(EOverflow().what(), "Gleitkommaüberlauf");
}

TEST(Extended, EachOperationRaisesItsOwnError)
{
    const Extended zero = 0.0L, one = 1.0L, big = kMax;
    EXPECT_THROW(big * 2, EOverflow);
    EXPECT_THROW(big + big, EOverflow);
    EXPECT_THROW(-big - big, EOverflow);
    EXPECT_THROW(big / 0.5L, EOverflow);
    EXPECT_THROW(one / zero, EZeroDivide);
    EXPECT_THROW(-one / zero, EZeroDivide);
    EXPECT_THROW(zero / zero, EInvalidOp);
}

TEST(Extended, UnderflowAndInexactAreNoError)
{
    const Extended tiny = std::numeric_limits<long double>::min();
    Extended r = 0.0L;
    EXPECT_NO_THROW(r = tiny / 1024.0L);
    EXPECT_EQ(std::fpclassify(r.value()), FP_SUBNORMAL);
    EXPECT_NO_THROW(r = tiny * tiny);
    EXPECT_EQ(r.value(), 0.0L);
    EXPECT_EQ((Extended(1.0L) / 3.0L).value(), 1.0L / 3.0L);
}

TEST(Extended, ArithmeticRoundsToTheSixtyFourBitSignificand)
{
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63; to even gives 1.
    EXPECT_EQ((Extended(1.0L) + std::ldexp(1.0L, -64)).value(), 1.0L);
    EXPECT_EQ((Extended(1.0L) + std::ldexp(1.0L, -63)).value(), 1.0L + std::ldexp(1.0L, -63));
    EXPECT_EQ((Extended(1.0L) + std::ldexp(3.0L, -65)).value(), 1.0L + std::ldexp(1.0L, -63));
}

TEST(Extended, RoundingToInt64TiesToEvenAndChecksTheRange)
{
    struct Case {
        long double value;
        int64_t rounded;
    };
    const Case cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-0.5L, 0}, {7.5L, 8}, {0.49999L, 0},
        {2560000320.0L, 2560000320LL},
        {-0x1p63L, INT64_MIN},
        {-0x1p63L + 0.5L, INT64_MIN},  // tie: to the even end of the range
        {0x1p63L - 1, INT64_MAX},
        {0x1p63L - 1.5L, INT64_MAX - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToInt64(c.value), c.rounded) << static_cast<double>(c.value);
    EXPECT_THROW(RoundToInt64(0x1p63L), EInvalidOp);
    EXPECT_THROW(RoundToInt64(0x1p63L - 0.5L), EInvalidOp);  // a tie that rounds up to 2^63
    EXPECT_THROW(RoundToInt64(-0x1p63L - 1), EInvalidOp);
    EXPECT_THROW(RoundToInt64(std::numeric_limits<long double>::infinity()), EInvalidOp);
    EXPECT_THROW(RoundToInt64(-std::numeric_limits<long double>::infinity()), EInvalidOp);
    EXPECT_THROW(RoundToInt64(8e16L * 128), EInvalidOp);
    EXPECT_THROW(RoundToInt64(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
}

}  // namespace

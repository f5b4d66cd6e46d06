/*
 * Checks RoundTo at negative, zero and positive digit counts with exact comparisons, and that an
 * oversized quotient throws.
 */
#include <gtest/gtest.h>

#include "Errors.h"
#include "RoundTo.h"

namespace {

TEST(RoundTo, ThousandthsAsTheMouseReadoutUsesThem)
{
    struct Case {
        double value;
        double rounded;
    };
    const Case cases[] = {
        {-2.4375, -2.437},       // exactly halfway: one thousandth nearer to zero
        {2.4375, 2.437},
        {-2.4921875, -2.492},
        {0.0703125, 0.07},
        {2.5, 2.5},
        {0, 0},
        {-2.5078125, -2.508},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundTo(c.value, -3), c.rounded) << c.value;
}

TEST(RoundTo, OtherDigits)
{
    EXPECT_EQ(RoundTo(1234.5, 0), 1234.0);  // ties to even
    EXPECT_EQ(RoundTo(1235.5, 0), 1236.0);
    // 1250 / 100 is 12.5, a tie that goes to the even 12.
    EXPECT_EQ(RoundTo(1250, 2), 1200.0);
    EXPECT_EQ(RoundTo(1.26, -1), 1.3);
}

TEST(RoundTo, QuotientBeyondInt64IsInvalid)
{
    // 1e300 / 0.001 is about 1e303, far past int64's 9.2e18.
    EXPECT_THROW(RoundTo(1e300, -3), EInvalidOp);
}

}  // namespace

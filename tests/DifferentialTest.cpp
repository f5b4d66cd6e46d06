// The software Extended against the x87 hardware: hard cases by name, then a
// seeded random sweep. Built where both exist (a software build on x87).
#include <gtest/gtest.h>

#include <bit>

#include "ExtendedSweep.h"
#include "TestVectors.h"

namespace {

using sweep::Op;

const Op kOps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div};

Extended80 Bits(const char* hex) { return FromHex20(hex).Bits(); }

TEST(Differential, HardCasesBitForBit)
{
    const char* values[] = {
        "3FFF8000000000000000",  // 1
        "3FBF8000000000000000",  // 2^-64: 1 + it is a tie
        "3FC08000000000000000",  // 2^-63
        "3FBFC000000000000000",  // 1.5 x 2^-64: rounds up
        "3FFFFFFFFFFFFFFFFFFF",  // just below 2: rounds up into the next binade
        "7FFEFFFFFFFFFFFFFFFF",  // the largest normal
        "7FFE8000000000000000",
        "7FFEFFFFFFFFFFFFFFFE",
        "3FFE8000000000000000",  // 1/2
        "00018000000000000000",  // the smallest normal
        "00018000000000000001",
        "00007FFFFFFFFFFFFFFF",  // the largest denormal
        "00000000000000000001",  // the smallest denormal
        "00004000000000000000",
        "00000000000000000000",  // +0
        "80000000000000000000",  // -0
        "7FFF8000000000000000",  // +infinity
        "FFFF8000000000000000",  // -infinity
        "7FFFC000000000000000",  // quiet NaNs
        "FFFFC000000000000000",
        "7FFFC000000000000001",
        "7FFFA000000000000000",  // signalling NaNs
        "FFFFA000000000000000",
        "7FFF8000000000000001",
        "BFFD999999999999999A",  // -0.3
        "3FFEB333333333333333",  // 0.7
        "403DFFFFFFFFFFFFFFFF",  // 2^63 - 0.5
        "C03E8000000000000000",  // -2^63
    };
    int mismatches = 0;
    for (const char* a : values)
        for (const char* b : values)
            for (Op op : kOps) {
                const std::string m = sweep::Compare(op, Bits(a), Bits(b));
                if (!m.empty() && ++mismatches <= 20) ADD_FAILURE() << m;
            }
    for (const char* a : values) {
        const std::string m = sweep::CompareConversions(Bits(a), 0.1, INT64_MIN);
        if (!m.empty() && ++mismatches <= 20) ADD_FAILURE() << m;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Differential, SeededRandomSweep)
{
    sweep::Operands operands(20261216);
    constexpr int kRounds = 250000;
    int mismatches = 0;
    for (int i = 0; i < kRounds; ++i) {
        const Extended80 a = operands.Next();
        const Extended80 b = i % 2 ? operands.Near(a) : operands.Next();
        for (Op op : kOps) {
            const std::string m = sweep::Compare(op, a, b);
            if (!m.empty() && ++mismatches <= 20) ADD_FAILURE() << m;
        }
        const double d = std::bit_cast<double>(operands.Raw());
        const std::string m = sweep::CompareConversions(a, d, static_cast<int64_t>(operands.Raw()));
        if (!m.empty() && ++mismatches <= 20) ADD_FAILURE() << m;
    }
    EXPECT_EQ(mismatches, 0) << "of " << kRounds * 5 << " operations";
}

}  // namespace

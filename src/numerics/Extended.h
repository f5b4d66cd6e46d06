#pragma once

#include <concepts>
#include <cstdint>

#include "Errors.h"

// Two ways to compute with x87 80-bit extended values, one interface: the
// hardware's own `long double` where it is that format, or exact software
// arithmetic (VELKORA_SOFT_EXTENDED, from the build) everywhere else. Nothing
// outside this header and its backends knows how a value is stored.
#ifndef VELKORA_SOFT_EXTENDED
#define VELKORA_SOFT_EXTENDED 0
#endif

#if !VELKORA_SOFT_EXTENDED
#include <cfloat>
#include <cmath>
#include <cstring>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double is not the x87 80-bit format here: build with VELKORA_SOFT_EXTENDED=ON");
#endif

// The fields of an 80-bit value: sign bit and 15-bit biased exponent, then
// the 64-bit significand with its explicit integer bit.
struct Extended80 {
    uint16_t signExponent = 0;
    uint64_t significand = 0;
    friend bool operator==(const Extended80&, const Extended80&) = default;
};

// An 80-bit extended value whose arithmetic rounds every result to nearest,
// ties to even, and raises EInvalidOp, EZeroDivide or EOverflow at the
// operation that causes the error. The check is part of each operation rather
// than a look at sticky status flags, so the order in which the code evaluates
// decides which error comes first. Underflow and inexact results are no
// error; denormals are kept.
class Extended {
public:
    constexpr Extended() = default;  // +0
    // Integers and doubles convert exactly.
    template <std::signed_integral T>
    Extended(T v) : Extended(FromInt64(v)) {}  // NOLINT: implicit by design
    Extended(double v);                         // NOLINT: implicit by design
    // Neither may slip in through a double: a long double is not portable, an
    // unsigned 64-bit integer not always exact there.
    Extended(long double) = delete;
    template <std::unsigned_integral T>
    Extended(T) = delete;

    static Extended FromInt64(int64_t v);
    static Extended FromBits(Extended80 bits);
    Extended80 Bits() const;
    // The nearest double (an infinity beyond its range).
    double ToDouble() const;

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended operator-() const;

    // The plain operations without the error checks: an overflow gives an
    // infinity, an invalid operation the x87 default NaN. For the scaling in
    // number text and input, which look at the result themselves.
    static Extended PlainMul(Extended a, Extended b);
    static Extended PlainDiv(Extended a, Extended b);
    static Extended PlainAdd(Extended a, Extended b);
    // The square root, rounded like the other operations; plain as well (a
    // negative operand gives the default NaN).
    static Extended PlainSqrt(Extended a);

    bool IsFinite() const { return (Bits().signExponent & 0x7FFF) != 0x7FFF; }
    bool IsNaN() const;

    friend bool operator==(Extended a, Extended b);
    friend bool operator<(Extended a, Extended b);
    friend bool operator>(Extended a, Extended b) { return b < a; }
    friend bool operator<=(Extended a, Extended b) { return a < b || a == b; }
    friend bool operator>=(Extended a, Extended b) { return b < a || a == b; }

private:
#if VELKORA_SOFT_EXTENDED
    Extended80 bits_;
    static Extended Checked(Extended80 r, Extended a, Extended b);
#else
    explicit Extended(long double v, int /*raw*/) : v_(v) {}
    static Extended Checked(long double r, long double a, long double b);
    long double v_ = 0;
    friend int64_t RoundToInt64(Extended x);
#endif
};

// Rounds to the nearest integer, ties to even. A rounded value outside the
// signed 64-bit range (or a NaN) is an invalid operation.
int64_t RoundToInt64(Extended x);

// Makes sure the hardware computes as the program expects (64-bit
// significand, round to nearest, exceptions masked), restoring it where
// another library or the system changed it. Returns whether it had to.
// Nothing to do for the software arithmetic.
bool EnsureExtendedEnvironment();

#if VELKORA_SOFT_EXTENDED
#include "ExtendedSoftware.h"
#else
#include "ExtendedHardware.h"
#endif

#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "Errors.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Extended needs the x87 80-bit format (64-bit significand)");

// An 80-bit extended value whose arithmetic raises EInvalidOp, EZeroDivide or
// EOverflow at the operation that causes the error. The check is part of each
// operation rather than a look at sticky status flags, so the order in which the
// code evaluates decides which error comes first. Underflow and inexact results
// are no error; denormals are kept.
class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(long double v) : v_(v) {}  // NOLINT: implicit by design

    constexpr long double value() const { return v_; }

    friend Extended operator+(Extended a, Extended b) { return Checked(a.v_ + b.v_, a.v_, b.v_); }
    friend Extended operator-(Extended a, Extended b) { return Checked(a.v_ - b.v_, a.v_, b.v_); }
    friend Extended operator*(Extended a, Extended b) { return Checked(a.v_ * b.v_, a.v_, b.v_); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.v_ == 0 && !std::isnan(a.v_)) {
            if (a.v_ == 0) throw EInvalidOp();
            if (std::isfinite(a.v_)) throw EZeroDivide();
        }
        return Checked(a.v_ / b.v_, a.v_, b.v_);
    }
    Extended operator-() const { return Extended(-v_); }

    friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
    friend bool operator>(Extended a, Extended b) { return a.v_ > b.v_; }
    friend bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
    friend bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

private:
    static Extended Checked(long double r, long double a, long double b)
    {
        if (std::isfinite(r)) [[likely]]
            return Extended(r);
        if (std::isnan(r)) {
            if (!std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
        } else if (std::isfinite(a) && std::isfinite(b)) {
            throw EOverflow();
        }
        return Extended(r);
    }

    long double v_ = 0;
};

// Rounds to the nearest integer, ties to even. A rounded value outside the
// signed 64-bit range (or a NaN) is an invalid operation.
inline int64_t RoundToInt64(Extended x)
{
    // The range is checked before rounding: 2^63 - 0.5 is a tie that rounds
    // up to 2^63. llrintl rounds in the default mode, to nearest with ties to
    // even, in one x87 store (nearbyintl costs a save and restore of the
    // floating-point environment, and the plot rounds thousands of positions).
    const long double v = x.value();
    if (!(v >= -0x1p63L && v < 0x1p63L - 0.5L)) throw EInvalidOp();
    return std::llrintl(v);
}

#pragma once

// Extended on the hardware's own x87 `long double` (included by Extended.h).

inline Extended::Extended(double v) : v_(v) {}

inline Extended Extended::FromInt64(int64_t v) { return Extended(static_cast<long double>(v), 0); }

inline Extended Extended::FromBits(Extended80 bits)
{
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &bits.significand, 8);
    std::memcpy(raw + 8, &bits.signExponent, 2);
    long double v;
    std::memcpy(&v, raw, sizeof v);
    return Extended(v, 0);
}

inline Extended80 Extended::Bits() const
{
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v_, sizeof v_);
    Extended80 bits;
    std::memcpy(&bits.significand, raw, 8);
    std::memcpy(&bits.signExponent, raw + 8, 2);
    return bits;
}

inline double Extended::ToDouble() const { return static_cast<double>(v_); }

inline Extended Extended::Checked(long double r, long double a, long double b)
{
    if (std::isfinite(r)) [[likely]]
        return Extended(r, 0);
    if (std::isnan(r)) {
        if (!std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
    } else if (std::isfinite(a) && std::isfinite(b)) {
        throw EOverflow();
    }
    return Extended(r, 0);
}

inline Extended operator+(Extended a, Extended b) { return Extended::Checked(a.v_ + b.v_, a.v_, b.v_); }
inline Extended operator-(Extended a, Extended b) { return Extended::Checked(a.v_ - b.v_, a.v_, b.v_); }
inline Extended operator*(Extended a, Extended b) { return Extended::Checked(a.v_ * b.v_, a.v_, b.v_); }
inline Extended operator/(Extended a, Extended b)
{
    if (b.v_ == 0 && !std::isnan(a.v_)) {
        if (a.v_ == 0) throw EInvalidOp();
        if (std::isfinite(a.v_)) throw EZeroDivide();
    }
    return Extended::Checked(a.v_ / b.v_, a.v_, b.v_);
}
inline Extended Extended::operator-() const { return Extended(-v_, 0); }

inline Extended Extended::PlainMul(Extended a, Extended b) { return Extended(a.v_ * b.v_, 0); }
inline Extended Extended::PlainDiv(Extended a, Extended b) { return Extended(a.v_ / b.v_, 0); }
inline Extended Extended::PlainAdd(Extended a, Extended b) { return Extended(a.v_ + b.v_, 0); }
inline Extended Extended::PlainSqrt(Extended a) { return Extended(std::sqrt(a.v_), 0); }

inline bool Extended::IsNaN() const { return std::isnan(v_); }

inline bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
inline bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }

inline int64_t RoundToInt64(Extended x)
{
    // The range is checked before rounding: 2^63 - 0.5 is a tie that rounds
    // up to 2^63. llrintl rounds in the default mode, to nearest with ties to
    // even, in one x87 store (nearbyintl costs a save and restore of the
    // floating-point environment, and the plot rounds thousands of positions).
    const long double v = x.v_;
    if (!(v >= -0x1p63L && v < 0x1p63L - 0.5L)) [[unlikely]]
        throw EInvalidOp();
    return std::llrintl(v);
}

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
    // up to 2^63.
    const long double v = x.v_;
    if (!(v >= -0x1p63L && v < 0x1p63L - 0.5L)) [[unlikely]]
        throw EInvalidOp();
    if (v <= -0x1p63L + 0.5L) [[unlikely]]
        return INT64_MIN;  // -2^63 + 0.5 is a tie to the even -2^63
    // The magnitude plus 2^63 has no fraction bits left: the addition rounds
    // it to an integer, to nearest with ties to even, and the significand
    // holds 2^63 + that integer. (No conversion instruction and no call; the
    // plot and number text round thousands of values.)
    const long double sum = (v < 0 ? -v : v) + 0x1p63L;
    uint64_t significand;
    std::memcpy(&significand, &sum, 8);
    const int64_t magnitude = static_cast<int64_t>(significand & ~(uint64_t{1} << 63));
    return v < 0 ? -magnitude : magnitude;
}

#pragma once

// Extended computed in software, exactly as the x87 hardware computes
// (included by Extended.h); the arithmetic is in ExtendedSoftware.cpp. Values
// are kept as their 80-bit encodings, so copying, comparing and looking at
// the fields costs nothing.

inline Extended Extended::FromBits(Extended80 bits)
{
    Extended x;
    x.bits_ = bits;
    return x;
}

inline Extended80 Extended::Bits() const { return bits_; }

inline Extended Extended::operator-() const
{
    Extended x = *this;
    x.bits_.signExponent ^= 0x8000;
    return x;
}

inline bool Extended::IsNaN() const { return (bits_.signExponent & 0x7FFF) == 0x7FFF && (bits_.significand << 1) != 0; }

namespace extended_detail {

inline bool IsZero(Extended80 b) { return b.significand == 0; }

// Of two values of the same sign, the one whose exponent field, then
// significand, is larger has the larger magnitude.
inline bool SmallerMagnitude(Extended80 a, Extended80 b)
{
    const int ea = a.signExponent & 0x7FFF, eb = b.signExponent & 0x7FFF;
    return ea != eb ? ea < eb : a.significand < b.significand;
}

}  // namespace extended_detail

inline bool operator==(Extended a, Extended b)
{
    using namespace extended_detail;
    if (a.IsNaN() || b.IsNaN()) return false;
    if (IsZero(a.bits_) && IsZero(b.bits_)) return true;  // +0 = -0
    return a.bits_ == b.bits_;
}

inline bool operator<(Extended a, Extended b)
{
    using namespace extended_detail;
    if (a.IsNaN() || b.IsNaN()) return false;
    if (IsZero(a.bits_) && IsZero(b.bits_)) return false;
    const bool aNegative = (a.bits_.signExponent & 0x8000) != 0, bNegative = (b.bits_.signExponent & 0x8000) != 0;
    if (aNegative != bNegative) return aNegative;
    return aNegative ? SmallerMagnitude(b.bits_, a.bits_) : SmallerMagnitude(a.bits_, b.bits_);
}

#pragma once

// The software Extended against the x87 hardware it stands in for, operation
// by operation: the same bits and the same error, or a mismatch described.
// Only where both exist: a software build on an x87 machine.

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "Extended.h"
#include "X87.h"

static_assert(VELKORA_SOFT_EXTENDED && LDBL_MANT_DIG == 64, "needs the software Extended and the x87 hardware");

namespace sweep {

using x87::BitsOf;
inline long double Native(Extended80 b) { return x87::FromBits(b); }

inline std::string Hex(Extended80 b)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04X%016llX", b.signExponent, static_cast<unsigned long long>(b.significand));
    return text;
}

inline bool IsNaN(Extended80 b) { return (b.signExponent & 0x7FFF) == 0x7FFF && (b.significand << 1) != 0; }

enum class Error { None, Invalid, ZeroDivide, Overflow };

inline const char* Name(Error e)
{
    switch (e) {
    case Error::Invalid: return "EInvalidOp";
    case Error::ZeroDivide: return "EZeroDivide";
    case Error::Overflow: return "EOverflow";
    default: return "no error";
    }
}

// Which operation, by its symbol.
enum class Op : char { Add = '+', Sub = '-', Mul = '*', Div = '/' };

// The hardware's verdict: the result and the flags it raised. NaN operands
// pass through without an error, as in the program.
inline std::pair<Extended80, Error> OnHardware(Op op, Extended80 a, Extended80 b)
{
    const volatile long double x = Native(a), y = Native(b);
    std::feclearexcept(FE_ALL_EXCEPT);
    long double r = 0;
    switch (op) {
    case Op::Add: r = x + y; break;
    case Op::Sub: r = x - y; break;
    case Op::Mul: r = x * y; break;
    case Op::Div: r = x / y; break;
    }
    const volatile long double stored = r;
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    Error error = Error::None;
    if (!IsNaN(a) && !IsNaN(b)) {
        if (flags & FE_INVALID) error = Error::Invalid;
        else if (flags & FE_DIVBYZERO) error = Error::ZeroDivide;
        else if (flags & FE_OVERFLOW) error = Error::Overflow;
    }
    return {BitsOf(stored), error};
}

inline std::pair<Extended80, Error> InSoftware(Op op, Extended80 a, Extended80 b)
{
    const Extended x = Extended::FromBits(a), y = Extended::FromBits(b);
    try {
        Extended r;
        switch (op) {
        case Op::Add: r = x + y; break;
        case Op::Sub: r = x - y; break;
        case Op::Mul: r = x * y; break;
        case Op::Div: r = x / y; break;
        }
        return {r.Bits(), Error::None};
    } catch (const EInvalidOp&) {
        return {{}, Error::Invalid};
    } catch (const EZeroDivide&) {
        return {{}, Error::ZeroDivide};
    } catch (const EOverflow&) {
        return {{}, Error::Overflow};
    }
}

// Empty when both agree: the same error, or no error and the same bits.
inline std::string Compare(Op op, Extended80 a, Extended80 b)
{
    const auto [hardware, hardwareError] = OnHardware(op, a, b);
    const auto [software, softwareError] = InSoftware(op, a, b);
    if (hardwareError == softwareError && (hardwareError != Error::None || hardware == software)) return {};
    return Hex(a) + " " + static_cast<char>(op) + " " + Hex(b) + ": hardware " +
           (hardwareError == Error::None ? Hex(hardware) : Name(hardwareError)) + ", software " +
           (softwareError == Error::None ? Hex(software) : Name(softwareError));
}

// The conversions: from and to double, from 64-bit integers, and the
// rounding to one (ties to even, EInvalidOp beyond the range).
inline std::string CompareConversions(Extended80 a, double d, int64_t i)
{
    std::string out;
    const long double x = Native(a);
    const Extended e = Extended::FromBits(a);
    if (!IsNaN(a)) {
        const volatile double converted = static_cast<double>(x);
        const double hardware = converted, software = e.ToDouble();
        if (std::memcmp(&hardware, &software, sizeof software) != 0) out += "ToDouble " + Hex(a) + "; ";
    }
    if (!std::isnan(d) && !(BitsOf(static_cast<long double>(d)) == Extended(d).Bits())) out += "from double; ";
    if (!(BitsOf(static_cast<long double>(i)) == Extended::FromInt64(i).Bits())) out += "FromInt64; ";
    {
        const volatile long double root = std::sqrt(x);
        if (!(BitsOf(root) == Extended::PlainSqrt(e).Bits())) out += "PlainSqrt " + Hex(a) + "; ";
    }
    const bool fits = x >= -0x1p63L && x < 0x1p63L - 0.5L;
    try {
        const int64_t rounded = RoundToInt64(e);
        if (!fits || rounded != std::llrintl(x)) out += "RoundToInt64 " + Hex(a) + "; ";
    } catch (const EInvalidOp&) {
        if (fits) out += "RoundToInt64 raised for " + Hex(a) + "; ";
    }
    return out;
}

// Operands weighted towards the hard cases: every exponent, the ends of the
// range, denormals, significands full of ones or with a single low bit,
// and now and then an infinity, zero or NaN.
class Operands {
public:
    explicit Operands(uint64_t seed) : random_(seed) {}

    Extended80 Next()
    {
        const uint64_t pick = random_();
        const uint16_t sign = (pick & 1) ? 0x8000 : 0;
        uint16_t field;
        switch ((pick >> 1) % 16) {
        case 0: field = 0; break;                                        // denormal or zero
        case 1: field = static_cast<uint16_t>(1 + (pick >> 8) % 64); break;  // just above
        case 2: field = static_cast<uint16_t>(0x7FFE - (pick >> 8) % 64); break;  // near overflow
        case 3: field = 0x7FFF; break;                                   // infinity or NaN
        case 4: field = static_cast<uint16_t>(0x3FFF + (pick >> 8) % 128 - 64); break;  // near 1
        default: field = static_cast<uint16_t>(1 + (pick >> 8) % 0x7FFE); break;
        }
        uint64_t significand = random_();
        switch ((pick >> 24) % 8) {
        case 0: significand = ~uint64_t{0} << ((pick >> 32) % 64); break;
        case 1: significand = (uint64_t{1} << 63) | (uint64_t{1} << ((pick >> 32) % 63)); break;
        case 2: significand = uint64_t{1} << 63; break;
        case 3: significand = ~uint64_t{0}; break;
        default: break;
        }
        if (field == 0) {
            significand &= ~(uint64_t{1} << 63);
            if ((pick >> 40) % 8 == 0) significand = 0;
        } else {
            significand |= uint64_t{1} << 63;  // only canonical encodings
            if (field == 0x7FFF && (pick >> 40) % 2 == 0) significand = uint64_t{1} << 63;  // infinity
        }
        return {static_cast<uint16_t>(sign | field), significand};
    }

    // An operand near the first: the same exponent give or take one, for
    // sums and differences that cancel or carry.
    Extended80 Near(Extended80 a)
    {
        Extended80 b = Next();
        const int field = a.signExponent & 0x7FFF;
        if (field != 0 && field != 0x7FFF && (random_() % 2)) {
            const int delta = static_cast<int>(random_() % 3) - 1;
            const int near = std::min(0x7FFE, std::max(1, field + delta));
            b.signExponent = static_cast<uint16_t>((b.signExponent & 0x8000) | near);
            b.significand |= uint64_t{1} << 63;
        }
        return b;
    }

    uint64_t Raw() { return random_(); }

private:
    std::mt19937_64 random_;
};

}  // namespace sweep

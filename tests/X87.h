#pragma once

// The hardware's own long double and the 80-bit fields, both ways, for tests
// that check the program against the x87 itself (only where long double is
// that format).

#include <cfloat>
#include <cstring>

#include "Extended.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "needs the x87 long double");

namespace x87 {

inline long double FromBits(Extended80 b)
{
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &b.significand, 8);
    std::memcpy(raw + 8, &b.signExponent, 2);
    long double v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

inline Extended80 BitsOf(long double v)
{
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v, sizeof v);
    Extended80 b;
    std::memcpy(&b.significand, raw, 8);
    std::memcpy(&b.signExponent, raw + 8, 2);
    return b;
}

}  // namespace x87

/*
 * Scales an extended number by splitting the decimal exponent's magnitude k into three digits of
 * mixed base, each an index into its own table of powers. With k = 1000 the indexes are 8, 15 and
 * 1, since 8 + 32 * 15 + 512 * 1 = 1000. The tables are written as bit encodings and decoded into
 * Extended values before use, so a call costs at most three multiplications or divisions.
 */
#include "PowersOfTen.h"

namespace {

// The extended values nearest to the powers, as their 80-bit encodings, so
// they are the same on every platform; up to 10^27 they are exact.
constexpr Extended80 kSmall[32] = {
    {0x3FFF, 0x8000000000000000}, {0x4002, 0xA000000000000000}, {0x4005, 0xC800000000000000},
    {0x4008, 0xFA00000000000000}, {0x400C, 0x9C40000000000000}, {0x400F, 0xC350000000000000},
    {0x4012, 0xF424000000000000}, {0x4016, 0x9896800000000000}, {0x4019, 0xBEBC200000000000},
    {0x401C, 0xEE6B280000000000}, {0x4020, 0x9502F90000000000}, {0x4023, 0xBA43B74000000000},
    {0x4026, 0xE8D4A51000000000}, {0x402A, 0x9184E72A00000000}, {0x402D, 0xB5E620F480000000},
    {0x4030, 0xE35FA931A0000000}, {0x4034, 0x8E1BC9BF04000000}, {0x4037, 0xB1A2BC2EC5000000},
    {0x403A, 0xDE0B6B3A76400000}, {0x403E, 0x8AC7230489E80000}, {0x4041, 0xAD78EBC5AC620000},
    {0x4044, 0xD8D726B7177A8000}, {0x4048, 0x878678326EAC9000}, {0x404B, 0xA968163F0A57B400},
    {0x404E, 0xD3C21BCECCEDA100}, {0x4052, 0x84595161401484A0}, {0x4055, 0xA56FA5B99019A5C8},
    {0x4058, 0xCECB8F27F4200F3A}, {0x405C, 0x813F3978F8940984}, {0x405F, 0xA18F07D736B90BE5},
    {0x4062, 0xC9F2C9CD04674EDF}, {0x4065, 0xFC6F7C4045812296},
};

// 10^(32 k), k = 0 .. 15.
constexpr Extended80 kMiddle[16] = {
    {0x3FFF, 0x8000000000000000}, {0x4069, 0x9DC5ADA82B70B59E}, {0x40D3, 0xC2781F49FFCFA6D5},
    {0x413D, 0xEFB3AB16C59B14A3}, {0x41A8, 0x93BA47C980E98CE0}, {0x4212, 0xB616A12B7FE617AA},
    {0x427C, 0xE070F78D3927556B}, {0x42E7, 0x8A5296FFE33CC930}, {0x4351, 0xAA7EEBFB9DF9DE8E},
    {0x43BB, 0xD226FC195C6A2F8C}, {0x4426, 0x81842F29F2CCE376}, {0x4490, 0x9FA42700DB900AD2},
    {0x44FA, 0xC4C5E310AEF8AA17}, {0x4564, 0xF28A9C07E9B09C59}, {0x45CF, 0x957A4AE1EBF7F3D4},
    {0x4639, 0xB83ED8DC0795A262},
};

// 10^(512 k), k = 0 .. 9; 10^5120 and beyond are infinite.
constexpr Extended80 kLarge[10] = {
    {0x3FFF, 0x8000000000000000}, {0x46A3, 0xE319A0AEA60E91C7}, {0x4D48, 0xC976758681750C17},
    {0x53ED, 0xB2B8353B3993A7E4}, {0x5A92, 0x9E8B3B5DC53D5DE5}, {0x6137, 0x8CA554C020A1F0A6},
    {0x67DB, 0xF9895D25D88B5A8B}, {0x6E80, 0xDD5DC8A2BF27F3F8}, {0x7525, 0xC46052028A20979B},
    {0x7BCA, 0xAE3511626ED559F0},
};

constexpr Extended80 kInfinity{0x7FFF, 0x8000000000000000};

// The tables as values, decoded once: number text scales on every call.
template <size_t N>
struct Powers {
    Extended values[N];
    // N is taken from the table passed in, so a declared size that differs from the table's does
    // not compile.
    explicit Powers(const Extended80 (&encodings)[N])
    {
        for (size_t i = 0; i < N; ++i) values[i] = Extended::FromBits(encodings[i]);
    }
};

// These are filled during static initialization, whose order across translation units C++ leaves
// open: a static initializer elsewhere must not rely on them.
const Powers<32> kSmallValues(kSmall);
const Powers<16> kMiddleValues(kMiddle);
const Powers<10> kLargeValues(kLarge);
const Extended kInfinityValue = Extended::FromBits(kInfinity);

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int64_t p)
{
    const bool divide = p < 0;
    // Negating after the conversion to unsigned keeps the lowest int64_t well defined: it gives k
    // = 2^63, where -p would overflow.
    const uint64_t k = divide ? 0 - static_cast<uint64_t>(p) : static_cast<uint64_t>(p);

    const Extended small = kSmallValues.values[k % 32];
    const uint64_t middleIndex = (k / 32) % 16;
    const uint64_t largeIndex = k / 512;
    const Extended middle = kMiddleValues.values[middleIndex];
    const Extended large = largeIndex < 10 ? kLargeValues.values[largeIndex] : kInfinityValue;

    // x goes through the steps one by one instead of the powers being combined first. For x =
    // 10^-200 and p = 5000 it passes about 10^-192, 10^192 and 10^4800, all in range, though
    // 10^5000 itself is not. The order of the steps also decides how the result is rounded, so
    // changing it can change last bits.
    if (divide) {
        x = Extended::PlainDiv(x, small);
        if (middleIndex != 0) x = Extended::PlainDiv(x, middle);
        if (largeIndex != 0) x = Extended::PlainDiv(x, large);
    } else {
        x = Extended::PlainMul(x, small);
        if (middleIndex != 0) x = Extended::PlainMul(x, middle);
        if (largeIndex != 0) x = Extended::PlainMul(x, large);
    }
    return x;
}

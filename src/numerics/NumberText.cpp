#include "NumberText.h"

#include <cstring>
#include <string_view>

#include "PowersOfTen.h"

namespace {

// The longest integer text: "-2147483648".
constexpr size_t kIntTextSize = 11;

// Writes the text right-aligned, ending at `end`; returns its start.
char* WriteInt(char* end, int32_t value)
{
    char* p = end;
    // Work on the magnitude as unsigned so INT32_MIN needs no special case.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = '-';
    return p;
}

}  // namespace

std::string IntToStr(int32_t value)
{
    char buffer[kIntTextSize];
    char* end = buffer + sizeof buffer;
    return std::string(WriteInt(end, value), end);
}

void AppendIntToStr(std::string& text, int32_t value)
{
    char buffer[kIntTextSize];
    char* end = buffer + sizeof buffer;
    const char* start = WriteInt(end, value);
    text.append(start, static_cast<size_t>(end - start));
}

namespace {

constexpr uint64_t kTen15 = 1000000000000000ULL;
constexpr uint64_t kTen17 = 100000000000000000ULL;
constexpr uint64_t kTen18 = 1000000000000000000ULL;

// Writes "E", a "-" for a negative exponent and its digits; no plus sign, no
// padding. Returns the number of characters.
int WriteExponent(char* out, int exponent)
{
    char* start = out;
    *out++ = 'E';
    if (exponent < 0) *out++ = '-';
    unsigned magnitude = exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    char reversed[6];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) *out++ = reversed[--n];
    return static_cast<int>(out - start);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Two halves of at most eight digits each, written a pair of digits at a time.
inline void WriteEightDigits(char* out, uint32_t value)
{
    for (int i = 6; i >= 0; i -= 2) {
        std::memcpy(out + i, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
}

// Rounds a value in [0, 2^63) to an integer, ties to even: after adding 2^63
// the 64-bit significand holds no fraction bits, only 2^63 + the integer.
// (Reading the bits also avoids a float-to-integer conversion.)
const Extended kTwoTo63 = Extended::FromBits({0x403E, uint64_t{1} << 63});

inline uint64_t RoundNonNegative(const Extended& x)
{
    return Extended::PlainAdd(x, kTwoTo63).Bits().significand & ~(uint64_t{1} << 63);
}

}  // namespace

namespace {

// The longest number text: a sign, 15 digits, the separator, "E-4951".
constexpr size_t kFloatTextSize = 24;

// Writes the text at `out`; returns its length.
size_t WriteFloat(char* out, const Extended& value, char separator)
{
    const Extended80 bits = value.Bits();
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const int biasedExponent = bits.signExponent & 0x7FFF;
    if (biasedExponent == 0x7FFF) {
        const bool infinity = (bits.significand << 1) == 0;
        char* p = out;
        if (negative) *p++ = '-';
        for (const char c : std::string_view(infinity ? "INF" : "NAN")) *p++ = c;
        return static_cast<size_t>(p - out);
    }
    // Zeros and denormals (also pseudo-denormals) are written as a plain 0.
    if (biasedExponent == 0) {
        *out = '0';
        return 1;
    }

    // Decimal exponent estimate from the binary one (19728 / 65536 ~ log10 2);
    // the shift rounds towards minus infinity.
    int exponent = (((biasedExponent - 16383) * 19728) >> 16) + 1;

    // The scaled magnitude stays below 2 x 10^18, well inside the range.
    const Extended magnitude = negative ? -value : value;
    uint64_t digits18 = RoundNonNegative(ScaleByPowerOfTen(magnitude, 18 - exponent));
    if (digits18 >= kTen18) {
        digits18 = RoundNonNegative(Extended::FromInt64(static_cast<int64_t>(digits18)) / 10);
        ++exponent;
    }
    // For some very small values the estimate is one too large; keep the first
    // digit non-zero.
    while (digits18 != 0 && digits18 < kTen17) {
        digits18 *= 10;
        --exponent;
    }

    // Cut to 15 digits, half up on the 16th.
    uint64_t digits15 = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) ++digits15;
    if (digits15 == kTen15) {
        digits15 /= 10;
        ++exponent;
    }

    // 16 places for two groups of eight; the first is always '0'.
    char buffer[16];
    WriteEightDigits(buffer, static_cast<uint32_t>(digits15 / 100000000));
    WriteEightDigits(buffer + 8, static_cast<uint32_t>(digits15 % 100000000));
    const char* digits = buffer + 1;
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;

    // The text is written straight into the caller's buffer, byte by byte.
    const bool exponentForm = exponent > 15 || exponent < -3;
    char* p = out;
    if (negative) *p++ = '-';
    if (exponentForm) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = separator;
            for (int i = 1; i < count; ++i) *p++ = digits[i];
        }
        p += WriteExponent(p, exponent - 1);
    } else if (exponent > 0) {
        for (int i = 0; i < count && i < exponent; ++i) *p++ = digits[i];
        if (count > exponent) {
            *p++ = separator;
            for (int i = exponent; i < count; ++i) *p++ = digits[i];
        }
        // Fewer digits than places before the separator: the rest are '0'.
        for (int i = count; i < exponent; ++i) *p++ = '0';
    } else {
        *p++ = '0';
        *p++ = separator;
        for (int i = 0; i < -exponent; ++i) *p++ = '0';
        for (int i = 0; i < count; ++i) *p++ = digits[i];
    }
    return static_cast<size_t>(p - out);
}

}  // namespace

std::string FloatToStr(const Extended& value, char separator)
{
    char buffer[kFloatTextSize];
    return std::string(buffer, WriteFloat(buffer, value, separator));
}

void AppendFloatToStr(std::string& text, const Extended& value, char separator)
{
    char buffer[kFloatTextSize];
    text.append(buffer, WriteFloat(buffer, value, separator));
}

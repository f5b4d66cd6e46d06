/*
 * Parses number text in one left-to-right pass: the digits build an extended mantissa, then a
 * single power-of-ten scaling applies the exponent and the decimal places together. The separator
 * comes from the caller, not from the global setting. TryStrToFloat reports failure as an empty
 * optional, which StrToFloat turns into an exception.
 */
#include "NumberInput.h"

#include <cstdint>
#include <string>

#include "Errors.h"
#include "PowersOfTen.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponent digits are read until their value reaches this; one more digit
// after that makes the text invalid.
constexpr int kExponentLimit = 500;

}  // namespace

std::optional<Extended> TryStrToFloat(std::string_view text, char separator)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    Extended mantissa = 0;
    int64_t fractionDigits = 0;
    bool seenSeparator = false;
    bool seenBody = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            // The plain operations do not raise, so an overlong run of digits cannot throw out of
            // a function that reports failure by its return value.
            mantissa = Extended::PlainMul(mantissa, 10);
            mantissa = Extended::PlainAdd(mantissa, c - '0');
            if (seenSeparator) ++fractionDigits;
            seenBody = true;
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
            seenBody = true;
        } else {
            break;
        }
    }
    if (!seenBody) return std::nullopt;

    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        for (; i < n && IsDigit(text[i]); ++i) {
            // Tested before the digit is added: E4999 passes because 499 is below the limit, while
            // E5000 fails at its last digit.
            if (exponent >= kExponentLimit) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    // With ',' as separator, "1,25E3" has mantissa 125 and two fraction digits, so it scales by
    // 10^(3-2) to 1250.
    const Extended value = ScaleByPowerOfTen(mantissa, exponent - fractionDigits);
    if (!value.IsFinite()) return std::nullopt;
    return negative ? -value : value;
}

Extended StrToFloat(std::string_view text, char separator)
{
    if (auto value = TryStrToFloat(text, separator)) return *value;
    throw EConvertError("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
}

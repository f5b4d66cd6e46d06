#pragma once

#include <cstdint>
#include <string>

#include "Extended.h"

// Integer text: decimal, leading "-" when negative, nothing else.
std::string IntToStr(int32_t value);
// The same, appended to a text (no text of its own is made).
void AppendIntToStr(std::string& text, int32_t value);

// General number text of an extended value with 15 significant digits:
// fixed notation for exponents -3..15 of the leading digit, exponent form
// ("1,5E-6", "1E16") otherwise; "0" for zeros and denormals.
std::string FloatToStr(const Extended& value, char separator);
// The same, appended to a text (no text of its own is made).
void AppendFloatToStr(std::string& text, const Extended& value, char separator);

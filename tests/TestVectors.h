#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Extended.h"

// Reference tables of the 80-bit number handling, made by an exact emulation
// of the format (see data/).
struct VectorRow {
    std::vector<std::string> columns;
    int line = 0;
};

std::vector<VectorRow> ReadTsv(const std::string& fileName);

// HEX20: sign and biased exponent (4 hex digits), then the 64-bit significand.
Extended FromHex20(const std::string& hex);
std::string ToHex20(Extended value);

// Failing checks show extended values by their bits.
inline void PrintTo(const Extended& value, std::ostream* out) { *out << ToHex20(value); }

// Swaps ',' and '.' so a table written for the comma serves the point too.
std::string MirrorSeparators(std::string text);

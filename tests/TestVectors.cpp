/*
 * Loads tab-separated tables as numbered rows of text columns, turns HEX20 texts into Extended
 * values and back bit for bit, and swaps decimal separators. A missing file or a wrong HEX20
 * length throws.
 */
#include "TestVectors.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<VectorRow> ReadTsv(const std::string& fileName)
{
    std::ifstream in(std::string(VELKORA_TEST_DATA) + "/" + fileName, std::ios::binary);
    if (!in) throw std::runtime_error("missing test data " + fileName);
    std::vector<VectorRow> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        VectorRow row;
        row.line = number;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            // Empty cells are kept: two tabs in a row give an empty column, and a blank line gives
            // one.
            row.columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Extended FromHex20(const std::string& hex)
{
    if (hex.size() != 20) throw std::runtime_error("bad HEX20 " + hex);
    Extended80 bits;
    bits.signExponent = static_cast<uint16_t>(std::stoul(hex.substr(0, 4), nullptr, 16));
    bits.significand = std::stoull(hex.substr(4), nullptr, 16);
    return Extended::FromBits(bits);
}

std::string ToHex20(Extended value)
{
    const Extended80 bits = value.Bits();
    char text[21];
    // 4 + 16 zero-padded digits and the terminator fill the 21 bytes.
    std::snprintf(text, sizeof text, "%04X%016llX", bits.signExponent, static_cast<unsigned long long>(bits.significand));
    return text;
}

std::string MirrorSeparators(std::string text)
{
    // Swapping in one pass turns "1.234,5" into "1,234.5"; two replacements in turn would merge
    // both signs.
    for (char& c : text) {
        if (c == ',') c = '.';
        else if (c == '.') c = ',';
    }
    return text;
}

/*
 * Keeps the colour replacements in one constant table, searched by exact match and also handed out
 * as a view.
 */
#include "Contrast.h"

#include <array>

namespace {

constexpr std::array kStrongerColors{StrongerColor{clRed, 0x0000A0}};

}  // namespace

std::span<const StrongerColor> StrongerColors() { return kStrongerColors; }

TColor WithMoreContrast(TColor color)
{
    for (const StrongerColor& c : kStrongerColors)
        if (c.color == color) return c.stronger;
    return color;
}

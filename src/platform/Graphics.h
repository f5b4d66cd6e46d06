#pragma once

#include <concepts>
#include <cstdint>

// Colours are $00BBGGRR values.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGreen = 0x008000;
constexpr TColor clSilver = 0xC0C0C0;
// System colours: the desktop's, where a control shows them; on the surface
// black window text and the light grey of a button face.
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clBtnFace = 0x8000000F;

// 0xAARRGGBB for a 32-bit image pixel.
constexpr uint32_t ToPixel(TColor color)
{
    if (color == clWindowText) color = clBlack;
    if (color == clBtnFace) color = 0xF0F0F0;
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and bottom edges exclusive. Width and height are 64-bit: a rectangle
// may span the whole 32-bit range.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int64_t Width() const { return int64_t{Right} - Left; }
    int64_t Height() const { return int64_t{Bottom} - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// A 32-bit coordinate (or counter) whose arithmetic wraps like the 32-bit
// integer type it stands for: built from any integer, it keeps the low 32 bits,
// and every sum and difference with it does the same, two's complement. It
// turns back into int32_t implicitly, so `Wrap32(px) - r` goes straight to a
// drawing verb, and no step of it can overflow.
class Wrap32 {
public:
    constexpr Wrap32(int64_t v) : bits_(static_cast<uint32_t>(static_cast<uint64_t>(v))) {}  // NOLINT
    constexpr operator int32_t() const { return static_cast<int32_t>(bits_); }  // NOLINT

    friend constexpr Wrap32 operator+(Wrap32 a, Wrap32 b) { return FromBits(a.bits_ + b.bits_); }
    friend constexpr Wrap32 operator-(Wrap32 a, Wrap32 b) { return FromBits(a.bits_ - b.bits_); }
    // Mixed with a plain integer, which is taken modulo 2^32 first.
    template <std::integral T> friend constexpr Wrap32 operator+(Wrap32 a, T b) { return a + Wrap32(b); }
    template <std::integral T> friend constexpr Wrap32 operator+(T a, Wrap32 b) { return Wrap32(a) + b; }
    template <std::integral T> friend constexpr Wrap32 operator-(Wrap32 a, T b) { return a - Wrap32(b); }
    template <std::integral T> friend constexpr Wrap32 operator-(T a, Wrap32 b) { return Wrap32(a) - b; }

private:
    static constexpr Wrap32 FromBits(uint32_t bits) { return Wrap32(static_cast<int64_t>(bits)); }
    uint32_t bits_;
};

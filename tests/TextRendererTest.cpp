#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FontFaces.h"
#include "TextRenderer.h"
#include "Utf8.h"

namespace {

// FNV-1a over the positions (relative to the text origin) and values of the
// covered pixels: independent of how much empty margin a mask carries.
uint64_t CoverageHash(const TextRenderer::Glyphs& g)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < g.coverage.size(); ++i) {
        if (!g.coverage[i]) continue;
        const int x = static_cast<int>(i % g.maskWidth) + g.maskLeft, y = static_cast<int>(i / g.maskWidth);
        h = (h ^ static_cast<unsigned>(x * 131 + y)) * 1099511628211ull;
        h = (h ^ g.coverage[i]) * 1099511628211ull;
    }
    return h;
}

TFont Font(int pixels, TFontStyles style, const std::string& name = "Arial")
{
    TFont font;
    font.Name = name;
    font.SetHeight(-pixels);
    font.Style = style;
    return font;
}

// The plot's tick labels and titles (13 pixels bold), and some at other sizes
// and weights. The hashes are those of the labels the program drew before its
// text came from its own font files (with the same faces through the
// system's font engine): the letters did not move by a pixel.
TEST(TextRenderer, PlotTextsKeepTheirPixels)
{
    struct Case {
        int pixels;
        TFontStyles style;
        const char* text;
        int advance, cellHeight;
        uint64_t hash;
    } cases[] = {
        {13, fsBold, "-2,4", 22, 15, 0xb69aed701a92c24cu},
        {13, fsBold, "-2,2", 22, 15, 0x67eaf9e421a452e0u},
        {13, fsBold, "-2", 11, 15, 0x988183668ab72694u},
        {13, fsBold, "-1,8", 22, 15, 0x25da4b9dfbb894f4u},
        {13, fsBold, "-1,6", 22, 15, 0x63519b0041faf952u},
        {13, fsBold, "-1,4", 22, 15, 0x0c4fe394a7899129u},
        {13, fsBold, "-1,2", 22, 15, 0x48be686d837e6df9u},
        {13, fsBold, "-1", 11, 15, 0x56594cddc4a75dfdu},
        {13, fsBold, "-0,8", 22, 15, 0xe13c3306a8a0623au},
        {13, fsBold, "-0,6", 22, 15, 0x95ae4c88d5ab2adcu},
        {13, fsBold, "-0,4", 22, 15, 0xa29e1346148dc4afu},
        {13, fsBold, "-0,2", 22, 15, 0x7e21545696d941efu},
        {13, fsBold, "0", 7, 15, 0x49ca3600c624f95bu},
        {13, fsBold, "0,2", 18, 15, 0x03466c2c611aa397u},
        {13, fsBold, "0,4", 18, 15, 0xc47341c1f850b5bfu},
        {13, fsBold, "0,6", 18, 15, 0x55eb3b126b61b880u},
        {13, fsBold, "0,8", 18, 15, 0x8f33c93ca324177eu},
        {13, fsBold, "1", 7, 15, 0xaebba9dce5f62075u},
        {13, fsBold, "1,2", 18, 15, 0x2df5eb3a8c0b20cdu},
        {13, fsBold, "1,4", 18, 15, 0xbb40558127e45675u},
        {13, fsBold, "1,6", 18, 15, 0x045c19ac1b0e101au},
        {13, fsBold, "1,8", 18, 15, 0x0369b7f3fa71086cu},
        {13, fsBold, "2", 7, 15, 0x39be258227f721f8u},
        {13, fsBold, "2,2", 18, 15, 0x8436bd6978a65ad8u},
        {13, fsBold, "2,4", 18, 15, 0xd7fe70d2351eba5cu},
        {13, fsBold, "Re(z)", 31, 15, 0xdcc944b1e1f31e9du},
        {13, fsBold, "Im(z)", 31, 15, 0xdec873f53d0e1871u},
        {13, fsBold, "-2.4", 22, 15, 0xe833703c24550f3eu},
        {13, fsBold, "0.6", 18, 15, 0x45f7066a073608b6u},
        {16, fsBold, "-2,4", 27, 17, 0xf184231280338852u},
        {16, fsBold, "0", 9, 17, 0x658b92f6d0e8a042u},
        {16, fsBold, "2,2", 22, 17, 0x8fa4cc6a18f27469u},
        {16, fsBold, "Re(z)", 39, 17, 0x3b5cb6d5ca2ce4a3u},
        {16, fsBold, "Im(z)", 36, 17, 0x2d95ffa3bead33f1u},
        {16, fsBold, "0.6", 22, 17, 0xb328a4302be32bb9u},
        {13, 0, "-2,4", 22, 15, 0xbfa474831081a5b0u},
        {13, 0, "1,8", 18, 15, 0xc6732bd115fc763cu},
        {13, 0, "Re(z)", 31, 15, 0x4977a5ab7e07ab67u},
    };
    TextRenderer renderer;
    for (const Case& c : cases) {
        const TFont font = Font(c.pixels, c.style);
        const TextRenderer::Glyphs& g = renderer.Render(font, c.text);
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.pixels) + " px");
        EXPECT_EQ(renderer.Advance(font, c.text), c.advance);
        EXPECT_EQ(g.advance, c.advance);
        EXPECT_EQ(renderer.CellHeight(font), c.cellHeight);
        EXPECT_EQ(g.cellHeight, c.cellHeight);
        EXPECT_EQ(CoverageHash(g), c.hash) << std::hex << CoverageHash(g);
        // The mask spans the advance, whatever overhangs it.
        EXPECT_LE(g.maskLeft, 0);
        EXPECT_GE(g.maskLeft + g.maskWidth, g.advance);
        EXPECT_EQ(g.coverage.size(), static_cast<size_t>(g.maskWidth) * g.cellHeight);
    }
}

// Measuring first, rendering first, or switching fonts in between gives the
// same numbers: the caches are per font and text.
TEST(TextRenderer, CachesDoNotMixFonts)
{
    TextRenderer a, b;
    const TFont small = Font(13, fsBold), large = Font(16, fsBold), regular = Font(13, 0);
    EXPECT_EQ(a.Advance(large, "Re(z)"), 39);
    EXPECT_EQ(a.Advance(small, "Re(z)"), 31);
    EXPECT_EQ(CoverageHash(a.Render(regular, "-2,4")), CoverageHash(b.Render(regular, "-2,4")));
    EXPECT_NE(CoverageHash(a.Render(small, "-2,4")), CoverageHash(a.Render(regular, "-2,4")));
    EXPECT_EQ(a.Render(small, "-2,4").advance, b.Advance(small, "-2,4"));
}

TEST(TextRenderer, EmptyAndUndecodableText)
{
    TextRenderer renderer;
    const TFont font = Font(13, fsBold);
    const TextRenderer::Glyphs& empty = renderer.Render(font, "");
    EXPECT_EQ(empty.advance, 0);
    EXPECT_EQ(empty.cellHeight, 15);
    for (uint8_t value : empty.coverage) EXPECT_EQ(value, 0);
    // Stray bytes are drawn as the replacement character's glyph (the font's
    // missing-glyph box), one per byte, never read past the text.
    const std::string broken("\xC3\x28\xFF", 3);
    const TextRenderer::Glyphs& g = renderer.Render(font, broken);
    EXPECT_GT(g.advance, renderer.Advance(font, "("));
    EXPECT_NE(CoverageHash(g), CoverageHash(empty));
}

// Each face the program names has a file, bold its own; names compare without
// regard to case, and an unknown one takes the first face, as a lookup falls
// back to a default.
TEST(FontFaces, EveryNamedFaceHasItsFile)
{
    struct Case {
        const char* face;
        TFontStyles style;
        const char* file;
    } cases[] = {
        {"Arial", 0, "LiberationSans-Regular.ttf"},
        {"Arial", fsBold, "LiberationSans-Bold.ttf"},
        {"Arial", fsBold | fsItalic, "LiberationSans-Bold.ttf"},
        {"arial", 0, "LiberationSans-Regular.ttf"},
        {"MS Sans Serif", 0, "LiberationSans-Regular.ttf"},
        {"MS Sans Serif", fsBold, "LiberationSans-Bold.ttf"},
        {"Comic Sans MS", 0, "LiberationSans-Regular.ttf"},
        {"", fsBold, "LiberationSans-Bold.ttf"},
        {"Arial ", 0, "LiberationSans-Regular.ttf"},
    };
    for (const Case& c : cases) {
        const FontFile& file = FontFileFor(c.face, c.style);
        EXPECT_STREQ(file.name, c.file) << c.face;
        // A TrueType file: version 1.0 in its first four bytes, and whole.
        ASSERT_GT(file.size, 100000u) << c.face;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data), 4), std::string("\0\1\0\0", 4)) << c.face;
    }
}

TEST(Utf8, DecodesValidAndReplacesInvalidBytes)
{
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"", U""},
        {"Re(z)", U"Re(z)"},
        {"\xC3\xA4\xE2\x88\x92\xF0\x9F\x98\x80", U"\u00E4\u2212\U0001F600"},
        {"\xC3", U"\uFFFD"},                          // cut short at the end
        {"\xC3(", U"\uFFFD("},                        // continuation missing
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\x80\xFF" "a", U"\uFFFD\uFFFDa"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace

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
// and weights, pinned: a change of the carried faces, of FreeType or of the
// rendering settings shows here first. Pinned last when the faces became
// Liberation Sans 2 (advances and cell heights stayed, being metric-compatible).
TEST(TextRenderer, PlotTextsKeepTheirPixels)
{
    struct Case {
        int pixels;
        TFontStyles style;
        const char* text;
        int advance, cellHeight;
        uint64_t hash;
    } cases[] = {
        {13, fsBold, "-2,4", 22, 15, 0x7523658d34a58707u},
        {13, fsBold, "-2,2", 22, 15, 0xadb52ab4378af50bu},
        {13, fsBold, "-2", 11, 15, 0x0ba39bc145b3ee75u},
        {13, fsBold, "-1,8", 22, 15, 0x909e61e8ab299263u},
        {13, fsBold, "-1,6", 22, 15, 0xb138024a7fb453fau},
        {13, fsBold, "-1,4", 22, 15, 0x02293e0efeed4cb7u},
        {13, fsBold, "-1,2", 22, 15, 0x5944a6c881e11e07u},
        {13, fsBold, "-1", 11, 15, 0xc22c108f8f33ea7du},
        {13, fsBold, "-0,8", 22, 15, 0xde84f31a9cdd1132u},
        {13, fsBold, "-0,6", 22, 15, 0x9a0e685cd5c2a7e3u},
        {13, fsBold, "-0,4", 22, 15, 0x354d2afc82ceccceu},
        {13, fsBold, "-0,2", 22, 15, 0x6f69d04495e83c22u},
        {13, fsBold, "0", 7, 15, 0xfd77cd7e1a70072au},
        {13, fsBold, "0,2", 18, 15, 0xe8b1251638d10154u},
        {13, fsBold, "0,4", 18, 15, 0x0aad35038c9ffac8u},
        {13, fsBold, "0,6", 18, 15, 0x4ba55914b5b79885u},
        {13, fsBold, "0,8", 18, 15, 0xb8863d2fcc9585d4u},
        {13, fsBold, "1", 7, 15, 0x1a0478194bff22ebu},
        {13, fsBold, "1,2", 18, 15, 0x81801289470505d9u},
        {13, fsBold, "1,4", 18, 15, 0x50ee4aeb82ad2c99u},
        {13, fsBold, "1,6", 18, 15, 0x56a1c01fdd5bac94u},
        {13, fsBold, "1,8", 18, 15, 0x86b4efde5d04475du},
        {13, fsBold, "2", 7, 15, 0xad283b975ac99e8bu},
        {13, fsBold, "2,2", 18, 15, 0x655bae4f98f2a845u},
        {13, fsBold, "2,4", 18, 15, 0x17eae4a535f7b919u},
        {13, fsBold, "Re(z)", 31, 15, 0x65a654d5791c39fau},
        {13, fsBold, "Im(z)", 31, 15, 0x8941dbe9c7494734u},
        {13, fsBold, "-2.4", 22, 15, 0x9a41b90177acfd05u},
        {13, fsBold, "0.6", 18, 15, 0x1b8d374667c595e3u},
        {16, fsBold, "-2,4", 27, 17, 0xe38c77746289eac6u},
        {16, fsBold, "0", 9, 17, 0x2da5713dcb8fc6fdu},
        {16, fsBold, "2,2", 22, 17, 0x4deb5c67bd7a3f1au},
        {16, fsBold, "Re(z)", 39, 17, 0x39de963150cc3eebu},
        {16, fsBold, "Im(z)", 36, 17, 0x78e2cb492e69a2c7u},
        {16, fsBold, "0.6", 22, 17, 0xbefbb16478ecfb48u},
        {13, 0, "-2,4", 22, 15, 0x1e2149d384e022cau},
        {13, 0, "1,8", 18, 15, 0x112756116f366cffu},
        {13, 0, "Re(z)", 31, 15, 0xca91de1bec3d5c9du},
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

// Each glyph is hinted once and kept: texts measured before they are drawn
// (as the plot's labels are while it is hidden) share glyphs with each other
// and must still draw each glyph as itself, not as the last one measured.
TEST(TextRenderer, GlyphsMeasuredBeforeDrawnKeepTheirPixels)
{
    const TFont font = Font(13, fsBold);
    const char* texts[] = {"Re(z)", "-2,4", "0,6", "Im(z)", "62,4"};
    TextRenderer measuredFirst;
    for (const char* text : texts) measuredFirst.Advance(font, text);
    for (const char* text : texts) {
        TextRenderer fresh;
        SCOPED_TRACE(text);
        const TextRenderer::Glyphs& expected = fresh.Render(font, text);
        const TextRenderer::Glyphs& drawn = measuredFirst.Render(font, text);
        EXPECT_EQ(drawn.advance, expected.advance);
        EXPECT_EQ(drawn.maskLeft, expected.maskLeft);
        EXPECT_EQ(drawn.coverage, expected.coverage);
    }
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
        const FontFile file = FontFileFor(c.face, c.style);  // a copy: GCC 14 takes the reference for one into the temporary name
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

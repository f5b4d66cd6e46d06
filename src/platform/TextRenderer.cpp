#include "TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <new>
#include <stdexcept>

#include "FontFaces.h"
#include "Utf8.h"

namespace {

// One FreeType library for all renderers; each face keeps it alive.
std::shared_ptr<FT_LibraryRec_> Library()
{
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (auto library = shared.lock()) return library;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) throw std::bad_alloc();
    std::shared_ptr<FT_LibraryRec_> library(raw, FT_Done_FreeType);
    shared = library;
    return library;
}

// value * pixels / unitsPerEm to the nearest pixel, halves away from zero:
// the font's vertical metrics on the whole-pixel grid that hinting uses.
int ScaledRounded(long value, int pixels, int unitsPerEm)
{
    const long long n = static_cast<long long>(value) * pixels;
    const long long q = (2 * (n < 0 ? -n : n) + unitsPerEm) / (2LL * unitsPerEm);
    return static_cast<int>(n < 0 ? -q : q);
}

}  // namespace

struct TextRenderer::FontEntry {
    // One glyph as hinting left it at this size: loaded and, once a text
    // with it is drawn, rendered. A glyph's hinted outline does not depend
    // on the text around it, so each is hinted once, not once per text (the
    // coordinate system writes hundreds of labels from a dozen glyphs).
    struct Glyph {
        bool loaded = false;
        long advance = 0;  // 1/64 pixels
        bool rendered = false;
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<uint8_t> bits;  // width x rows, row-major
    };

    std::shared_ptr<FT_LibraryRec_> library;
    FT_Face face = nullptr;
    int ascent = 0;
    int cellHeight = 0;
    std::unordered_map<std::string, int> advances;
    std::unordered_map<std::string, Glyphs> glyphs;
    std::unordered_map<FT_UInt, Glyph> glyphCache;

    FontEntry(const FontFile& file, int pixelSize) : library(Library())
    {
        if (FT_New_Memory_Face(library.get(), file.data, static_cast<FT_Long>(file.size), 0, &face) != 0)
            throw std::runtime_error(std::string("Schriftdatei nicht lesbar: ") + file.name);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        // The horizontal header's ascender and descender, each rounded on
        // its own: the cell of a line as the font's designers set it.
        ascent = ScaledRounded(face->ascender, pixelSize, face->units_per_EM);
        cellHeight = ascent + ScaledRounded(-face->descender, pixelSize, face->units_per_EM);
    }
    ~FontEntry() { FT_Done_Face(face); }
    FontEntry(const FontEntry&) = delete;
    FontEntry& operator=(const FontEntry&) = delete;

    static bool Load(FT_Face face, FT_UInt index)
    {
        return FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) == 0;
    }

    // The glyph's advance, and with rendered also its image (empty where it
    // has none or FreeType cannot render it).
    const Glyph& GlyphAt(FT_UInt index, bool rendered)
    {
        auto [it, added] = glyphCache.try_emplace(index);
        Glyph& g = it->second;
        if (added) {
            g.loaded = Load(face, index);
            if (g.loaded) g.advance = face->glyph->advance.x;
        }
        if (!rendered || g.rendered || !g.loaded) return g;
        g.rendered = true;
        // The slot may hold another glyph since this one was first loaded.
        if (!added && !Load(face, index)) return g;
        FT_GlyphSlot slot = face->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 || slot->bitmap.rows == 0)
            return g;
        const FT_Bitmap& b = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(b.width);
        g.rows = static_cast<int>(b.rows);
        for (unsigned row = 0; row < b.rows; ++row) {
            const unsigned char* line = b.buffer + static_cast<ptrdiff_t>(row) * b.pitch;
            g.bits.insert(g.bits.end(), line, line + b.width);
        }
        return g;
    }

    // Lays the text out along the baseline and calls place(x, glyph) for
    // each glyph, x its whole-pixel pen position; returns the advance of the
    // whole text. Glyphs are hinted by the font's own instructions, so stems
    // land on whole pixels and advances are whole pixels; the pair kerning
    // is kept in 1/64 pixels and the pen rounded where a glyph is placed, so
    // small kerns add up instead of vanishing.
    template <typename Place> int Layout(const std::string& text, bool rendered, Place place)
    {
        long pen = 0;  // 1/64 pixels
        FT_UInt previous = 0;
        for (const char32_t c : DecodeUtf8(text)) {
            const FT_UInt index = FT_Get_Char_Index(face, c);
            FT_Vector kerning;
            if (previous && index && FT_HAS_KERNING(face) &&
                FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kerning) == 0)
                pen += kerning.x;
            previous = index;
            const Glyph& glyph = GlyphAt(index, rendered);
            if (!glyph.loaded) continue;
            place(static_cast<int>((pen + 32) >> 6), glyph);
            pen += glyph.advance;
        }
        return static_cast<int>((pen + 32) >> 6);
    }
};

TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

TextRenderer::FontEntry& TextRenderer::EntryFor(const TFont& font)
{
    if (last_ && font.Name == lastName_ && font.Height() == lastHeight_ && font.Style == lastStyle_) return *last_;
    lastName_ = font.Name;
    lastHeight_ = font.Height();
    lastStyle_ = font.Style;
    const std::string key = font.Name + '\x1f' + std::to_string(font.Height()) + '\x1f' + std::to_string(font.Style);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        const int pixelSize = std::clamp(font.PixelSize(), 1, 4096);
        it = fonts_.emplace(key, std::make_unique<FontEntry>(FontFileFor(font.Name, font.Style), pixelSize)).first;
    }
    last_ = it->second.get();
    return *last_;
}

int TextRenderer::CellHeight(const TFont& font) { return EntryFor(font).cellHeight; }

int TextRenderer::Ascent(const TFont& font) { return EntryFor(font).ascent; }

int TextRenderer::Advance(const TFont& font, const std::string& text)
{
    FontEntry& e = EntryFor(font);
    auto it = e.advances.find(text);
    if (it != e.advances.end()) return it->second;
    const int advance = e.Layout(text, false, [](int, const FontEntry::Glyph&) {});
    return e.advances.emplace(text, advance).first->second;
}

const TextRenderer::Glyphs& TextRenderer::Render(const TFont& font, const std::string& text)
{
    FontEntry& e = EntryFor(font);
    auto it = e.glyphs.find(text);
    if (it != e.glyphs.end()) return it->second;

    // Each glyph's bitmap at its whole-pixel pen position on the baseline;
    // first their extent, which may overhang the advance either side.
    struct Placed {
        int left, top;
        const FontEntry::Glyph* glyph;  // kept in the entry's glyph cache, which only grows
    };
    std::vector<Placed> placed;
    int minX = 0, maxX = 0;
    const int advance = e.Layout(text, true, [&](int x, const FontEntry::Glyph& glyph) {
        if (glyph.bits.empty()) return;
        minX = std::min(minX, x + glyph.left);
        maxX = std::max(maxX, x + glyph.left + glyph.width);
        placed.push_back({x + glyph.left, e.ascent - glyph.top, &glyph});
    });
    e.advances.emplace(text, advance);

    Glyphs g;
    g.advance = advance;
    g.cellHeight = e.cellHeight;
    g.maskLeft = minX;
    g.maskWidth = std::max(maxX, g.advance) - minX;
    g.coverage.assign(static_cast<size_t>(g.maskWidth) * g.cellHeight, 0);
    // Overlapping glyphs add up their coverage, saturating; what lies outside
    // the cell (a descender below it) is cut, as the cell is all a text owns.
    for (const Placed& p : placed)
        for (int row = 0; row < p.glyph->rows; ++row) {
            const int y = p.top + row;
            if (y < 0 || y >= g.cellHeight) continue;
            uint8_t* out = g.coverage.data() + static_cast<size_t>(y) * g.maskWidth + (p.left - g.maskLeft);
            const uint8_t* in = p.glyph->bits.data() + static_cast<size_t>(row) * p.glyph->width;
            for (int x = 0; x < p.glyph->width; ++x) out[x] = static_cast<uint8_t>(std::min(255, out[x] + in[x]));
        }
    return e.glyphs.emplace(text, std::move(g)).first->second;
}

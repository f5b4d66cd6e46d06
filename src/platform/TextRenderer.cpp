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
    std::shared_ptr<FT_LibraryRec_> library;
    FT_Face face = nullptr;
    int ascent = 0;
    int cellHeight = 0;
    std::unordered_map<std::string, int> advances;
    std::unordered_map<std::string, Glyphs> glyphs;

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

    // Lays the text out along the baseline and calls place(x) with each
    // glyph loaded into the face's slot, x its whole-pixel pen position;
    // returns the advance of the whole text. Glyphs are hinted by the font's
    // own instructions, so stems land on whole pixels and advances are whole
    // pixels; the pair kerning is kept in 1/64 pixels and the pen rounded
    // where a glyph is placed, so small kerns add up instead of vanishing.
    template <typename Place> int Layout(const std::string& text, Place place)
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
            if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) continue;
            place(static_cast<int>((pen + 32) >> 6));
            pen += face->glyph->advance.x;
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
    const int advance = e.Layout(text, [](int) {});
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
        int left, top, width, rows;
        std::vector<uint8_t> bits;
    };
    std::vector<Placed> placed;
    int minX = 0, maxX = 0;
    const int advance = e.Layout(text, [&](int x) {
        FT_GlyphSlot slot = e.face->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 || slot->bitmap.rows == 0)
            return;
        const FT_Bitmap& b = slot->bitmap;
        Placed p{x + slot->bitmap_left, e.ascent - slot->bitmap_top, static_cast<int>(b.width),
                 static_cast<int>(b.rows), {}};
        for (unsigned row = 0; row < b.rows; ++row) {
            const unsigned char* line = b.buffer + static_cast<ptrdiff_t>(row) * b.pitch;
            p.bits.insert(p.bits.end(), line, line + b.width);
        }
        minX = std::min(minX, p.left);
        maxX = std::max(maxX, p.left + p.width);
        placed.push_back(std::move(p));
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
        for (int row = 0; row < p.rows; ++row) {
            const int y = p.top + row;
            if (y < 0 || y >= g.cellHeight) continue;
            uint8_t* out = g.coverage.data() + static_cast<size_t>(y) * g.maskWidth + (p.left - g.maskLeft);
            const uint8_t* in = p.bits.data() + static_cast<size_t>(row) * p.width;
            for (int x = 0; x < p.width; ++x) out[x] = static_cast<uint8_t>(std::min(255, out[x] + in[x]));
        }
    return e.glyphs.emplace(text, std::move(g)).first->second;
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "TFont.h"

// Measures and rasterises text with FreeType from the font files the program
// carries, so the same text gives the same pixels on every machine and
// build. Each glyph is hinted and rendered once per font, and each distinct
// (font, text) pair measured and composed once into a coverage mask and
// kept, since the plot writes the same few dozen labels on every redraw.
class TextRenderer {
public:
    struct Glyphs {
        int advance = 0;             // TextWidth
        int cellHeight = 0;          // TextHeight: ascent + descent
        int maskLeft = 0;            // mask column 0 relative to the text origin
        int maskWidth = 0;
        std::vector<uint8_t> coverage;  // maskWidth x cellHeight, row-major
    };

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    const Glyphs& Render(const TFont& font, const std::string& text);
    // Measuring needs no glyph images: these only ask the font's metrics.
    int Advance(const TFont& font, const std::string& text);
    int CellHeight(const TFont& font);
    int Ascent(const TFont& font);

private:
    struct FontEntry;
    // The entry of the font in use; looked up again only when the font
    // changes, since the coordinate system writes dozens of labels in one font.
    FontEntry& EntryFor(const TFont& font);

    std::string lastName_;
    int lastHeight_ = 0;
    TFontStyles lastStyle_ = 0;
    FontEntry* last_ = nullptr;

    std::unordered_map<std::string, std::unique_ptr<FontEntry>> fonts_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "TFont.h"

// Measures and rasterises text with the toolkit's font engine. Each distinct
// (font, text) pair is rendered once into a coverage mask and kept, since the
// plot writes the same few dozen labels on every redraw.
class TextRenderer {
public:
    struct Glyphs {
        int advance = 0;             // TextWidth
        int cellHeight = 0;          // TextHeight: ascent + descent
        int maskLeft = 0;            // mask column 0 relative to the text origin
        int maskWidth = 0;
        std::vector<uint8_t> coverage;  // maskWidth x cellHeight, row-major
    };

    const Glyphs& Render(const TFont& font, const std::string& text);
    // Measuring needs no glyph images: these only ask the font's metrics.
    int Advance(const TFont& font, const std::string& text);
    int CellHeight(const TFont& font);

private:
    struct FontMetrics;
    const FontMetrics& MetricsFor(const TFont& font);
    // The key of the font in use; rebuilt only when the font changes, since
    // the coordinate system writes dozens of labels in one font.
    const std::string& FontKey(const TFont& font);

    std::string lastName_;
    int lastHeight_ = 0;
    TFontStyles lastStyle_ = 0;
    std::string lastKey_;

    std::unordered_map<std::string, std::shared_ptr<FontMetrics>> fonts_;
    std::unordered_map<std::string, Glyphs> glyphs_;
    std::unordered_map<std::string, int> advances_;
};

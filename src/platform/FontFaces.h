#pragma once

#include <cstddef>
#include <string>

#include "Graphics.h"

// A font file the program carries.
struct FontFile {
    const unsigned char* data;
    std::size_t size;
    const char* name;  // the file it was made from, for messages and tests
};

// The file that draws a face the program names, in a style. The faces are
// Windows faces; each maps to a metric-compatible face of the same widths.
// A name not in the table takes the first entry's file, as a font lookup
// falls back to a default face.
const FontFile& FontFileFor(const std::string& faceName, TFontStyles style);

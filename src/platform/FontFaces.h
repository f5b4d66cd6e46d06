#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// Every face the program names, with its files: for a backend that shows
// the form's own texts in the same faces.
struct NamedFace {
    const char* faceName;
    const FontFile& regular;
    const FontFile& bold;
};
std::vector<NamedFace> NamedFaces();

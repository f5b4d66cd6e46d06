#pragma once

#include <string>

#include "Graphics.h"

// Screen resolution in logical pixels per inch, read once at start.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int dpi);

// Size (points) and height (pixels; negative: the character height without
// internal leading) are one setting, converted with the screen resolution.
class TFont {
public:
    TColor Color = clWindowText;
    std::string Name = "MS Sans Serif";
    TFontStyles Style = 0;

    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    int Size() const;
    void SetSize(int points);

    // Pixel size of the em square that the text renderer asks for.
    int PixelSize() const { return height_ < 0 ? -height_ : height_; }

private:
    int height_ = -11;
};

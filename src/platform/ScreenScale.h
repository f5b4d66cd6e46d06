#pragma once

// The factor from the window's logical pixels to the screen's device pixels.
// It is a whole number, so every plot pixel is a whole block of device pixels:
// the desktop's factor rounded to the nearest whole number (halves up), then
// lowered, down to 1 at the least, until the whole window with its frame fits
// the screen's available area.
struct ScaleRequest {
    double desktopFactor;            // what the desktop asks for, fractional or not
    int windowWidth, windowHeight;   // client area, logical pixels
    int frameWidth, frameHeight;     // room for the frame, logical pixels
    int availableWidth, availableHeight;  // the screen's available area, device pixels
};

int WholeScaleToFit(const ScaleRequest& request);

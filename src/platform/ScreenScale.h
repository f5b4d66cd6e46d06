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

// How a page shows the form in the viewport it has. The window as it is
// wherever it fits at a whole number of device pixels per form pixel that is
// also at least one CSS pixel; otherwise one of two compact arrangements by
// the viewport's shape: "upright", the plot across the width with the
// controls below it, or "sideways", the plot at the full height with the
// controls beside it (when they fit beside it). The controls stay at one CSS
// pixel per form pixel; the plot takes the room left, never less than one
// device pixel per plot pixel, and below 2 device pixels per CSS pixel only
// whole blocks of them.
enum class Arrangement { Window, Upright, Sideways };

struct ViewportRequest {
    double ratio;                     // device pixels per CSS pixel
    int width, height;                // the room for the page, device pixels
    int windowMargin;                 // around the window, device pixels
    int compactMargin;                // around a compact form and between its plot and controls
    int windowWidth, windowHeight;    // the window's client area, form pixels
    int plotSide;                     // plot pixels
    int uprightWidth, uprightHeight;  // the controls' area of each compact arrangement, form pixels
    int sidewaysWidth, sidewaysHeight;
};

struct PageArrangement {
    Arrangement arrangement;
    int windowScale;   // device pixels per form pixel (the window)
    int plotSide;      // device pixels (compact)
    int controlsWidth, controlsHeight;  // device pixels (compact)
};

PageArrangement ArrangeForViewport(const ViewportRequest& request);

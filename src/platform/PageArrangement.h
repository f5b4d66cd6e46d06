#pragma once

#include <span>

// When one of the form description's arrangements serves a page, in the
// manner of Android's alternative layouts (layout-land, w600dp, h480dp,
// sw600dp): qualifiers on the room the page has, in CSS pixels, every one
// given having to hold; none given, any room.
//   "when": {"orientation": "portrait" | "landscape",  wider than high: landscape
//            "minWidth": N, "minHeight": N,            the room at least N across, N high
//            "minSmallestWidth": N}                    its shorter side at least N
struct ArrangementQualifiers {
    enum Orientation { kAnyOrientation, kPortrait, kLandscape };
    Orientation orientation = kAnyOrientation;
    int minWidth = 0, minHeight = 0, minSmallestWidth = 0;
};

// Where an arrangement puts its other controls, as one block, beside the
// control that grows to take the room left ("others").
enum class OthersSide { kLeft, kRight, kAbove, kBelow };

// What the page's rule needs of an arrangement.
struct ArrangementShape {
    ArrangementQualifiers when;
    OthersSide others = OthersSide::kBelow;
    int growingSide = 0;                    // the growing control's own, form pixels; square
    int othersWidth = 0, othersHeight = 0;  // the box of the other controls' places, form pixels
};

// How a page shows the form in the viewport it has. The window as it is
// wherever it fits at a whole number of device pixels per form pixel that is
// also at least one CSS pixel. Otherwise one of the arrangements: of those
// whose qualifiers hold, the most specific of those that fit across the room
// with the growing control at its least, or the narrowest where none does
// (it scrolls across as little as it can). Most specific as Android decides:
// the largest minSmallestWidth, then minWidth, then minHeight, then an
// orientation over none; the first written of those left. The window again
// where no arrangement's qualifiers hold.
// In an arrangement the other controls stay at one CSS pixel per form pixel;
// the growing control takes the room left, never less than one device pixel
// per pixel of its own (its least, which no CSS-pixel qualifier could say:
// it depends on the ratio, so the fit across is the rule's own), and below
// 2 device pixels per CSS pixel only whole blocks of them.
struct ViewportRequest {
    double ratio;                    // device pixels per CSS pixel
    int width, height;               // the room for the page, device pixels
    int windowMargin;                // around the window, device pixels
    int compactMargin;               // around an arrangement and between its growing control and the others
    int windowWidth, windowHeight;   // the window's client area, form pixels
    std::span<const ArrangementShape> arrangements;
};

// In device pixels; places from the form's corner.
struct PageArrangement {
    int arrangement;     // the index of the arrangement shown, or -1: the window
    int windowScale;     // device pixels per form pixel (the window)
    int left, top;       // the form's corner in the room
    int width, height;   // the whole arranged form
    int growingLeft, growingTop, growingSide;
    int othersLeft, othersTop, othersWidth, othersHeight;
};

PageArrangement ArrangeForViewport(const ViewportRequest& request);

// Whether the qualifiers hold in a room of width x height device pixels.
bool Serves(const ArrangementQualifiers& when, double ratio, int width, int height);

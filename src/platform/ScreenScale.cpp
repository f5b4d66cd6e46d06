#include "ScreenScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

int WholeScaleToFit(const ScaleRequest& r)
{
    // A factor read from the desktop may be a hair off its intended value
    // (144 dpi / 96 as a quotient of doubles): halves are decided with a margin.
    const double rounded = std::floor(r.desktopFactor + 0.5 + 1e-9);
    int scale = rounded >= 64 ? 64 : rounded < 1 || std::isnan(rounded) ? 1 : static_cast<int>(rounded);
    const int64_t width = int64_t{r.windowWidth} + r.frameWidth;
    const int64_t height = int64_t{r.windowHeight} + r.frameHeight;
    while (scale > 1 && (width * scale > r.availableWidth || height * scale > r.availableHeight)) --scale;
    return scale;
}

namespace {

int DevicePixels(int cssPixels, double ratio) { return static_cast<int>(std::ceil(cssPixels * ratio - 1e-6)); }

}  // namespace

PageArrangement ArrangeForViewport(const ViewportRequest& r)
{
    const double ratio = r.ratio > 0 && std::isfinite(r.ratio) ? r.ratio : 1;
    // The least whole scale at one CSS pixel or more per form pixel.
    const int scale = static_cast<int>(std::ceil(std::min(ratio, 64.0) - 1e-6));
    if (int64_t{r.windowWidth} * scale <= r.width - 2 * r.windowMargin &&
        int64_t{r.windowHeight} * scale <= r.height - 2 * r.windowMargin)
        return {Arrangement::Window, scale, 0, 0, 0};
    const int margin = r.compactMargin;
    const int width = r.width - 2 * margin, height = r.height - 2 * margin;
    // The largest side the plot may take in that room, at least one device
    // pixel per plot pixel.
    const auto plotIn = [&](int room) {
        if (room < r.plotSide) return r.plotSide;
        return ratio < 2 ? room / r.plotSide * r.plotSide : room;
    };
    const int sideWidth = DevicePixels(r.sidewaysWidth, ratio), sideHeight = DevicePixels(r.sidewaysHeight, ratio);
    if (width > height) {
        const int plot = plotIn(std::min(height, width - margin - sideWidth));
        if (plot + margin + sideWidth <= width) return {Arrangement::Sideways, 0, plot, sideWidth, sideHeight};
    }
    const int upWidth = DevicePixels(r.uprightWidth, ratio), upHeight = DevicePixels(r.uprightHeight, ratio);
    return {Arrangement::Upright, 0, plotIn(std::min(width, height - margin - upHeight)), upWidth, upHeight};
}

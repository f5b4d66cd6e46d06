#include "ScreenScale.h"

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

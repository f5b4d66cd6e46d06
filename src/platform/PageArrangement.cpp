#include "PageArrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A length of CSS pixels in device pixels: the controls' up, a room's down,
// as the page measures them.
int DevicePixelsUp(int cssPixels, double ratio) { return static_cast<int>(std::ceil(cssPixels * ratio - 1e-6)); }
int64_t DevicePixelsDown(int cssPixels, double ratio) { return static_cast<int64_t>(cssPixels * ratio + 1e-6); }

bool Beside(OthersSide side) { return side == OthersSide::kLeft || side == OthersSide::kRight; }

// Android's order: each qualifier in turn leaves only the candidates that
// say the most of it, if any says anything.
int MostSpecific(std::span<const ArrangementShape> shapes, std::vector<int> candidates)
{
    const auto narrow = [&](auto measure) {
        int most = 0;
        for (int i : candidates) most = std::max(most, measure(shapes[i].when));
        if (most > 0) std::erase_if(candidates, [&](int i) { return measure(shapes[i].when) != most; });
    };
    narrow([](const ArrangementQualifiers& q) { return q.minSmallestWidth; });
    narrow([](const ArrangementQualifiers& q) { return q.minWidth; });
    narrow([](const ArrangementQualifiers& q) { return q.minHeight; });
    narrow([](const ArrangementQualifiers& q) { return q.orientation == ArrangementQualifiers::kAnyOrientation ? 0 : 1; });
    return candidates.empty() ? -1 : candidates.front();
}

}  // namespace

bool Serves(const ArrangementQualifiers& when, double ratio, int width, int height)
{
    if (when.orientation == ArrangementQualifiers::kLandscape && width <= height) return false;
    if (when.orientation == ArrangementQualifiers::kPortrait && width > height) return false;
    return DevicePixelsDown(when.minWidth, ratio) <= width && DevicePixelsDown(when.minHeight, ratio) <= height &&
           DevicePixelsDown(when.minSmallestWidth, ratio) <= std::min(width, height);
}

PageArrangement ArrangeForViewport(const ViewportRequest& r)
{
    const double ratio = r.ratio > 0 && std::isfinite(r.ratio) ? r.ratio : 1;
    // The least whole scale at one CSS pixel or more per form pixel.
    const int scale = static_cast<int>(std::ceil(std::min(ratio, 64.0) - 1e-6));
    PageArrangement window{-1, scale, r.windowMargin, r.windowMargin, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (int64_t{r.windowWidth} * scale <= r.width - 2 * r.windowMargin &&
        int64_t{r.windowHeight} * scale <= r.height - 2 * r.windowMargin)
        return window;
    const int margin = r.compactMargin;
    const int width = r.width - 2 * margin, height = r.height - 2 * margin;
    // The width each arrangement needs with its growing control at its least.
    const auto leastWidth = [&](const ArrangementShape& shape) {
        const int others = DevicePixelsUp(shape.othersWidth, ratio);
        return Beside(shape.others) ? int64_t{shape.growingSide} + margin + others
                                    : int64_t{std::max(shape.growingSide, others)};
    };
    std::vector<int> serving, fitting;
    for (int i = 0; i < static_cast<int>(r.arrangements.size()); ++i) {
        if (!Serves(r.arrangements[i].when, ratio, r.width, r.height)) continue;
        serving.push_back(i);
        if (leastWidth(r.arrangements[i]) <= width) fitting.push_back(i);
    }
    if (serving.empty()) {
        // Scrolled, at one device pixel per pixel.
        window.windowScale = 1;
        return window;
    }
    int chosen = MostSpecific(r.arrangements, fitting);
    if (chosen < 0)
        chosen = *std::min_element(serving.begin(), serving.end(), [&](int a, int b) {
            return leastWidth(r.arrangements[a]) < leastWidth(r.arrangements[b]);
        });

    const ArrangementShape& shape = r.arrangements[chosen];
    const int least = std::max(shape.growingSide, 1);
    const int ow = DevicePixelsUp(shape.othersWidth, ratio), oh = DevicePixelsUp(shape.othersHeight, ratio);
    const bool beside = Beside(shape.others);
    // The largest side the growing control may take in the room left, at
    // least its own.
    const int room = beside ? std::min(height, width - margin - ow) : std::min(width, height - margin - oh);
    const int side = room < least ? least : ratio < 2 ? room / least * least : room;
    PageArrangement page{chosen, 0, 0, margin, 0, 0, 0, 0, side, 0, 0, ow, oh};
    page.width = beside ? ow + margin + side : std::max(side, ow);
    page.height = beside ? std::max(side, oh) : side + margin + oh;
    // Centred across the room, the others under or over the growing control as well.
    page.left = std::max(margin, (r.width - page.width) / 2);
    const int growingLeft = (page.width - side) / 2, othersLeft = (page.width - ow) / 2;
    switch (shape.others) {
    case OthersSide::kLeft: page.growingLeft = ow + margin; break;
    case OthersSide::kRight: page.othersLeft = side + margin; break;
    case OthersSide::kBelow:
        page.growingLeft = growingLeft;
        page.othersLeft = othersLeft;
        page.othersTop = side + margin;
        break;
    case OthersSide::kAbove:
        page.growingLeft = growingLeft;
        page.othersLeft = othersLeft;
        page.growingTop = oh + margin;
        break;
    }
    return page;
}

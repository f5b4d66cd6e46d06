#pragma once

// Watches the drawing operations on a canvas: which pixels each one changed
// and which damage it reported. The invariants every operation keeps, shared
// by the tests and the drawing fuzzer: nothing changes outside the clip, and
// every changed pixel lies inside the reported damage.

#include <QImage>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CanvasImage.h"
#include "TCanvas.h"

class DrawingWatch {
public:
    explicit DrawingWatch(TCanvas& canvas) : canvas_(canvas)
    {
        canvas_.SetDamageListener([this](const TRect& r) { damage_.push_back(r); });
        Begin();
    }
    ~DrawingWatch() { canvas_.SetDamageListener(nullptr); }
    DrawingWatch(const DrawingWatch&) = delete;
    DrawingWatch& operator=(const DrawingWatch&) = delete;

    // Starts watching the next operation.
    void Begin()
    {
        before_ = ImageOf(canvas_).copy();
        damage_.clear();
    }

    std::vector<std::pair<int, int>> Changed() const
    {
        std::vector<std::pair<int, int>> out;
        const QImage now = ImageOf(canvas_);
        for (int y = 0; y < now.height(); ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(before_.constScanLine(y));
            const auto* b = reinterpret_cast<const uint32_t*>(now.constScanLine(y));
            if (std::memcmp(a, b, static_cast<size_t>(now.width()) * 4) == 0) continue;  // most rows
            for (int x = 0; x < now.width(); ++x)
                if (a[x] != b[x]) out.emplace_back(x, y);
        }
        return out;
    }

    // What broke the invariants, empty when nothing did.
    std::string Violations() const
    {
        std::ostringstream out;
        const TRect clip = canvas_.ClipRect();
        int reported = 0;
        for (const auto& [x, y] : Changed()) {
            const bool inClip = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
            bool inDamage = false;
            for (const TRect& r : damage_)
                inDamage = inDamage || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
            if ((!inClip || !inDamage) && reported++ < 5)
                out << "pixel " << x << "," << y << (inClip ? "" : " outside the clip")
                    << (inDamage ? "" : " outside the damage") << "; ";
        }
        for (const TRect& r : damage_)
            if (r.Left < clip.Left || r.Top < clip.Top || r.Right > clip.Right || r.Bottom > clip.Bottom ||
                r.Left >= r.Right || r.Top >= r.Bottom)
                out << "damage " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom
                    << " empty or beyond the clip; ";
        return out.str();
    }

    const std::vector<TRect>& Damage() const { return damage_; }

private:
    TCanvas& canvas_;
    QImage before_;
    std::vector<TRect> damage_;
};

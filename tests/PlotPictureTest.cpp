#include "CanvasImage.h"
#include "CanvasFixture.h"

#include <QDir>

#include <algorithm>
#include <cmath>

#include "FormatSettings.h"
#include "UKosK.h"
#include "VelkoraU.h"

namespace {

using PlotPicture = SurfaceTest;

// Whether the circle of radius r around the centre of pixel (cx, cy) passes
// through the diamond |X - x| + |Y - y| < 1/2 of pixel (x, y): the closed
// diamond holds points nearer than r and points farther than r. Worked out
// in doubled coordinates, where every distance squared below is a multiple
// of 1/4 and so exact in a double.
bool CirclePassesThroughDiamond(int cx, int cy, int r, int x, int y)
{
    const double u = 2.0 * (x - cx), v = 2.0 * (y - cy), radius2 = 4.0 * r * r;
    const double corners[4][2] = {{u + 1, v}, {u, v + 1}, {u - 1, v}, {u, v - 1}};
    double farthest = 0, nearest = std::abs(u) + std::abs(v) <= 1 ? 0 : 1e300;
    for (int i = 0; i < 4; ++i) {
        const double* p = corners[i];
        const double* q = corners[(i + 1) % 4];
        farthest = std::max(farthest, p[0] * p[0] + p[1] * p[1]);
        // Nearest point of the edge p-q to the centre: t = -p.(q-p) / |q-p|^2, |q-p|^2 = 2.
        const double dx = q[0] - p[0], dy = q[1] - p[1];
        const double t = std::clamp(-(p[0] * dx + p[1] * dy) / 2, 0.0, 1.0);
        const double nx = p[0] + t * dx, ny = p[1] + t * dy;
        nearest = std::min(nearest, nx * nx + ny * ny);
    }
    return nearest < radius2 && radius2 < farthest;
}

TEST_F(PlotPicture, FirstRedrawPixelByPixel)
{
    SetDecimalSeparator(',');
    Recorder recorder;
    canvas->SetRecorder(&recorder);
    DrawPlane(0.0, 0.0);
    canvas->SetRecorder(nullptr);
    QDir().mkpath(VELKORA_ARTIFACTS);
    ImageOf(*canvas).save(VELKORA_ARTIFACTS "/plot-first-redraw.png");

    // The expected picture, built from the plot's geometry.
    std::vector<uint32_t> expected(641 * 641, ToPixel(clWhite));
    std::vector<bool> glyphArea(641 * 641, false);
    auto set = [&](int x, int y, TColor c) {
        if (x >= 0 && x < 641 && y >= 0 && y < 641) expected[y * 641 + x] = ToPixel(c);
    };
    const std::vector<int> grid{320, 346, 371, 397, 422, 448, 474, 499, 525, 550, 576, 602, 627,
                                294, 269, 243, 218, 192, 166, 141, 115, 90,  64,  38,  13};
    for (int g : grid)
        for (int i = 0; i < 641; ++i) set(g, i, clSilver), set(i, g, clSilver);
    for (int x = 0; x <= 627; ++x) set(x, 320, clBlack);
    for (int y = 13; y <= 640; ++y) set(320, y, clBlack);
    const int headColumns[][3] = {{628, 629, 4}, {630, 632, 3}, {633, 635, 2}, {636, 638, 1}, {639, 640, 0}};
    for (const auto& h : headColumns)
        for (int c = h[0]; c <= h[1]; ++c)
            for (int d = -h[2]; d <= h[2]; ++d) set(c, 320 + d, clBlack), set(320 + d, 640 - c, clBlack);
    for (int g : grid) {
        if (g == 320) continue;
        for (int d = -3; d <= 2; ++d) set(g, 320 + d, clBlack), set(320 + d, g, clBlack);
    }
    for (const auto& t : recorder.texts) {
        canvas->Font.SetHeight(t.height);
        canvas->Font.Name = "Arial";
        canvas->Font.Style = fsBold;
        const int w = canvas->TextWidth(t.text), h = canvas->TextHeight(t.text);
        for (int y = t.at.Y; y < t.at.Y + h; ++y)
            for (int x = t.at.X - 2; x < t.at.X + w + 2; ++x)
                if (x >= 0 && x < 641 && y >= 0 && y < 641) glyphArea[y * 641 + x] = true;
    }
    // Circle and start point come after the text and cover it.
    // The escape circle: radius 256 around the origin's pixel (320, 320).
    for (int y = 0; y < 641; ++y)
        for (int x = 0; x < 641; ++x)
            if (CirclePassesThroughDiamond(320, 320, 256, x, y)) {
                set(x, y, clBlue);
                glyphArea[y * 641 + x] = false;
            }
    const char* marker[] = {"...###...", ".#######.", ".#######.", "#########", "#########",
                            "#########", ".#######.", ".#######.", "...###..."};
    for (int dy = 0; dy < 9; ++dy)
        for (int dx = 0; dx < 9; ++dx)
            if (marker[dy][dx] == '#') {
                set(316 + dx, 316 + dy, clRed);
                glyphArea[(316 + dy) * 641 + 316 + dx] = false;
            }

    int mismatches = 0, checked = 0;
    for (int y = 0; y < 641; ++y)
        for (int x = 0; x < 641; ++x) {
            if (glyphArea[y * 641 + x]) continue;
            ++checked;
            if (At(x, y) != expected[y * 641 + x] && ++mismatches <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << At(x, y) << " not "
                              << expected[y * 641 + x];
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(checked, 641 * 641 * 9 / 10);
    // The titles and labels left glyph pixels in black inside their cells.
    int dark = 0;
    for (int y = 0; y < 641; ++y)
        for (int x = 0; x < 641; ++x)
            if (glyphArea[y * 641 + x] && At(x, y) == ToPixel(clBlack)) ++dark;
    EXPECT_GT(dark, 50 * 10);
}

}  // namespace

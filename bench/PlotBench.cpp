/*
 * Times three drawing workloads on an in-memory 641 x 641 canvas: a plain white fill, a plane
 * redraw and one orbit step. Each benchmark builds its own Surface before its loop, so the set-up
 * is not timed, and then draws through the shared Zeichenflaeche.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>

#include "FormatSettings.h"
#include "TCanvas.h"
#include "UGrafikK.h"
#include "UKosK.h"
#include "VelkoraU.h"

namespace {

const Extended kLo = -2.5, kHi = 2.5;

struct Surface {
    TCanvas canvas{641, 641};
    Surface()
    {
        // FillWhite fills just the clip rectangle, so this sets how many pixels it covers.
        canvas.SetClipRect({0, 0, 641, 641});
        InitGrafik(&canvas);
    }
};

void FillWhite()
{
    Zeichenflaeche->Brush.SetColor(clWhite);
    Zeichenflaeche->Brush.SetStyle(bsSolid);
    Zeichenflaeche->FillRect(Zeichenflaeche->ClipRect());
}

void BM_BareFill(benchmark::State& state)
{
    Surface s;
    for (auto _ : state) {
        FillWhite();
        // Makes the compiler treat the pixel writes as observed, so it cannot drop them.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareFill);

void BM_PlaneRedraw(benchmark::State& state)
{
    Surface s;
    for (auto _ : state) {
        DrawPlane(0.0, 0.0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaneRedraw);

// The drawing of one orbit step: move, green dot, segment, new marker.
void BM_StepDrawing(benchmark::State& state)
{
    Surface s;
    // Values of the default orbit's second and third point.
    const Extended pRe = Extended::FromBits({0xBFFE, 0xB333333333333333}), pIm = Extended::FromBits({0x3FFD, 0x8F5C28F5C28F5C29});
    // Sign and exponent word, then significand: 0x3FFB gives 2^-4, and 0xE48E... / 2^63 is about
    // 1.7856, so zRe is about 0.1116.
    const Extended zRe = Extended::FromBits({0x3FFB, 0xE48E8A71DE69AD43}), zIm = Extended::FromBits({0x3FFD, 0x9DB22D0E56041893});
    for (auto _ : state) {
        Zeichenflaeche->Pen.Color = clGreen;
        const int32_t row = Wrap32(PixelY(pIm, kLo, kHi));
        Zeichenflaeche->MoveTo(Wrap32(PixelX(pRe, kLo, kHi)), row);
        Punkt(2, clGreen, pRe, pIm, kLo, kHi, kLo, kHi);
        const int32_t newRow = Wrap32(PixelY(zIm, kLo, kHi));
        Zeichenflaeche->LineTo(Wrap32(PixelX(zRe, kLo, kHi)), newRow);
        Punkt(2, clRed, zRe, zIm, kLo, kHi, kLo, kHi);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepDrawing);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which picks its platform on construction; the 0 keeps a value
    // already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    SetDecimalSeparator(',');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

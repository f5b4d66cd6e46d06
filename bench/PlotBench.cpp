#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>

#include "FormatSettings.h"
#include "TCanvas.h"
#include "UGrafikK.h"
#include "UKosK.h"
#include "VelkoraU.h"

namespace {

const Extended kLo = -2.5L, kHi = 2.5L;

struct Surface {
    TCanvas canvas{641, 641};
    Surface()
    {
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
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareFill);

void BM_PlaneRedraw(benchmark::State& state)
{
    Surface s;
    for (auto _ : state) {
        DrawPlane(0.0L, 0.0L);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaneRedraw);

// The drawing of one orbit step: move, green dot, segment, new marker.
void BM_StepDrawing(benchmark::State& state)
{
    Surface s;
    const Extended pRe = -0.7L, pIm = 0.28L, zRe = 0.1116L, zIm = 0.308L;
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
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    SetDecimalSeparator(',');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

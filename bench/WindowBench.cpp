#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "Application.h"
#include "FormatSettings.h"
#include "QtNative.h"
#include "VelkoraU.h"

namespace {

TForm1* g_form = nullptr;

// One click on "Iteriere" through the real handler: texts, step, drawing.
// c = i keeps the orbit bounded for ever (0, i, -1 + i, -i, -1 + i, ...).
void BM_IteriereClick(benchmark::State& state)
{
    cRe = 0.0;
    cIm = 1.0;
    zRe = zIm = 0.0;
    for (auto _ : state) g_form->ButtonIteriereClick(g_form->ButtonIteriere);
    QApplication::processEvents();
}
BENCHMARK(BM_IteriereClick);

// The same click through the toolkit's button, as a page's button.click()
// goes through the browser's event dispatch.
void BM_IteriereButtonClick(benchmark::State& state)
{
    cRe = 0.0;
    cIm = 1.0;
    zRe = zIm = 0.0;
    QPushButton* button = Native(g_form->ButtonIteriere);
    for (auto _ : state) button->click();
    QApplication::processEvents();
}
BENCHMARK(BM_IteriereButtonClick);

void BM_KosNeuZeichnen(benchmark::State& state)
{
    for (auto _ : state) g_form->KosNeuZeichnen();
    QApplication::processEvents();
}
BENCHMARK(BM_KosNeuZeichnen);

// Building the window as the program starts it: controls from the form
// description, then FormCreate with its redraws while the plot is not shown.
void BM_FormCreation(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form;
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_FormCreation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    SetDecimalSeparator(',');
    TForm1 form;
    form.Show();
    QApplication::processEvents();
    g_form = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

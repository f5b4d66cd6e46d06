#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "NumberText.h"

namespace {

// Values like the ones the window shows: orbit parts, labels, mouse readouts,
// and a spread of magnitudes for escaping orbits.
std::vector<double> SampleDoubles()
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(-2.5, 2.5);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i) {
        double v = unit(random);
        if (i % 4 == 3) v = std::ldexp(v, exponent(random));
        values.push_back(v);
    }
    return values;
}

// A third of each, so that every value uses all 64 bits.
std::vector<Extended> SampleValues()
{
    std::vector<Extended> values;
    for (double v : SampleDoubles()) values.push_back(Extended(v) / 3);
    return values;
}

void BM_FloatToStr(benchmark::State& state)
{
    const auto values = SampleValues();
    size_t i = 0;
    for (auto _ : state) {
        auto text = FloatToStr(values[i++ & 1023], ',');
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FloatToStr);

void BM_Snprintf15Lg(benchmark::State& state)
{
    std::vector<long double> values;
    for (double v : SampleDoubles()) values.push_back(static_cast<long double>(v) / 3);
    size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i++ & 1023]);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_Snprintf15Lg);

}  // namespace

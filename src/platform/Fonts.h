#pragma once

#include <thread>

// The faces the window names are Windows faces. "Arial" resolves through
// fontconfig to the metric-compatible Liberation Sans; "MS Sans Serif" has no
// such twin and would fall back to a much wider face, so it is mapped to the
// same Arial-like face (also sparing a second font family at start).
void InstallFontSubstitutes();

// Reading the system's font configuration is the longest single step of a
// start and needs no window, so it runs beside the toolkit's own start-up.
// Wait() before anything asks for a font: the toolkit then finds it loaded.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Wait();

private:
    std::thread thread_;
};

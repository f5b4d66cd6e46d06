#pragma once

#include <QFont>
#include <QString>

#include <thread>

// The faces the window names are Windows faces. "Arial" resolves through
// fontconfig to the metric-compatible Liberation Sans; "MS Sans Serif" has no
// such twin and would fall back to a much wider face, so it is mapped to the
// same Arial-like face (also sparing a second font family at start).
void InstallFontSubstitutes();

// A font of the given points at the form's 96 pixels per inch, whatever
// logical dpi the toolkit keeps for the desktop's scale.
QFont FormFont(const QString& family, int points);

// Windows and boxes without a font of their own (the error box) use the
// platform's default, MS Sans Serif 8 pt. This also spares loading the
// toolkit's own default face at start: a line edit lays out its text once in
// the default font before it takes its parent's.
void InstallDefaultFont();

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

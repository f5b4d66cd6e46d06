#pragma once

#include <cstdint>
#include <string>

#include "Extended.h"
#include "Graphics.h"

// Arrow head length along its axis and half width across it, in pixels.
constexpr int32_t PfeilLaenge = 12;
constexpr int32_t PfeilBreite = 4;

// Plane to pixel (rounded, ties to even; EInvalidOp beyond the 64-bit range)
// and pixel to plane, for the current size of the drawing surface.
int64_t PixelX(Extended x, Extended xmin, Extended xmax);
int64_t PixelY(Extended y, Extended ymin, Extended ymax);
Extended WeltX(int32_t px, Extended xmin, Extended xmax);
Extended WeltY(int32_t py, Extended ymin, Extended ymax);

// A filled disc of radius r around the pixel of (x, y).
void Punkt(int32_t r, TColor colour, Extended x, Extended y, Extended xmin, Extended xmax, Extended ymin,
           Extended ymax);

void KoordinatenSystem(int32_t fontSize, bool ticks, bool grid, Extended xmin, Extended xmax, Extended ymin,
                       Extended ymax, Extended dx, Extended dy, const std::string& xTitle,
                       const std::string& yTitle);
void Gitter(Extended xmin, Extended xmax, Extended ymin, Extended ymax, Extended dx, Extended dy);
void Skalierung(Extended xmin, Extended xmax, Extended ymin, Extended ymax, Extended dx, Extended dy);
void ZahlBeschriftung(int32_t px, int32_t py, bool onXAxis, Extended value);
void TitelX(const std::string& text, Extended xmin, Extended xmax, Extended ymin, Extended ymax);
void TitelY(const std::string& text, Extended xmin, Extended xmax, Extended ymin, Extended ymax);

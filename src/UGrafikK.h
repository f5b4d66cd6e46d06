#pragma once

#include <cstdint>

#include "TCanvas.h"

class TPaintBox;

// The one drawing surface of the program: the canvas of the plot.
extern TCanvas* Zeichenflaeche;

void InitGrafik(TPaintBox* Box);
// Binds a bare canvas; used where no control exists (tests, benchmarks).
void InitGrafik(TCanvas* Surface);

int32_t FlaecheBreite();
int32_t FlaecheHoehe();

void Linie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor Farbe, int Dicke, TPenStyle Stil);
void PfeilWaagerecht(int32_t X1, int32_t X2, int32_t Y, TColor Farbe, int Dicke, TPenStyle Stil,
                     TBrushStyle FuellStil, int32_t SpitzenLaenge, int32_t SpitzenBreite);
void PfeilSenkrecht(int32_t X, int32_t Y1, int32_t Y2, TColor Farbe, int Dicke, TPenStyle Stil,
                    TBrushStyle FuellStil, int32_t SpitzenLaenge, int32_t SpitzenBreite);

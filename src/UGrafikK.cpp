/*
 * Draws lines and arrows in pixel coordinates on one canvas shared through a global pointer.
 * InitGrafik has to bind that canvas before the other functions run, as they use the pointer
 * directly. Linie and the arrows set the pen themselves and leave it changed, so a caller that
 * needs its old pen must save it.
 */
#include "UGrafikK.h"

#include "TPaintBox.h"

TCanvas* Zeichenflaeche = nullptr;

void InitGrafik(TPaintBox* Box) { InitGrafik(Box->Canvas()); }

void InitGrafik(TCanvas* Surface)
{
    // Only the pointer is kept, so the canvas has to outlive all drawing done through it.
    Zeichenflaeche = Surface;
    Zeichenflaeche->Pen.Color = clBlack;
    Zeichenflaeche->Pen.Width = 1;
    Zeichenflaeche->Pen.Style = psSolid;
    Zeichenflaeche->Pen.Mode = pmCopy;
    Zeichenflaeche->Brush.SetColor(clRed);
    Zeichenflaeche->Brush.SetStyle(bsDiagCross);
    Zeichenflaeche->Font.Color = clBlue;
    Zeichenflaeche->Font.Name = "Arial";
    Zeichenflaeche->Font.SetSize(12);
    Zeichenflaeche->Font.Style = fsBold;
}

int32_t FlaecheBreite()
{
    // Read anew at each call, so pixel conversions follow a change of the surface's size.
    const TRect r = Zeichenflaeche->ClipRect();
    return r.Right - r.Left;
}

int32_t FlaecheHoehe()
{
    const TRect r = Zeichenflaeche->ClipRect();
    return r.Bottom - r.Top;
}

void Linie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor Farbe, int Dicke, TPenStyle Stil)
{
    Zeichenflaeche->Pen.Color = Farbe;
    Zeichenflaeche->Pen.Width = Dicke;
    Zeichenflaeche->Pen.Style = Stil;
    Zeichenflaeche->MoveTo(X1, Y1);
    Zeichenflaeche->LineTo(X2, Y2);
}

void PfeilWaagerecht(int32_t X1, int32_t X2, int32_t Y, TColor Farbe, int Dicke, TPenStyle Stil,
                     TBrushStyle FuellStil, int32_t SpitzenLaenge, int32_t SpitzenBreite)
{
    Zeichenflaeche->Pen.Color = Farbe;
    Zeichenflaeche->Pen.Width = Dicke;
    Zeichenflaeche->Pen.Style = Stil;
    // The shaft ends at the base of the head and not at the tip: with X2 = 400 and a length of 12
    // it stops at 388. The head points right whatever X1 is.
    const int32_t headBase = Wrap32(X2) - SpitzenLaenge;
    Linie(X1, Y, headBase, Y, Farbe, Dicke, Stil);
    // The head's outline is one pixel wide whatever the shaft's width.
    Zeichenflaeche->Pen.Width = 1;
    Zeichenflaeche->Brush.SetColor(Farbe);
    Zeichenflaeche->Brush.SetStyle(FuellStil);
    Zeichenflaeche->Polygon({{X2, Y},
                             {headBase, Wrap32(Y) - SpitzenBreite},
                             {headBase, Wrap32(Y) + SpitzenBreite}});
    // The brush stays clear for the caller; DrawPlane relies on this to draw its circle without a
    // filling.
    Zeichenflaeche->Brush.SetStyle(bsClear);
}

void PfeilSenkrecht(int32_t X, int32_t Y1, int32_t Y2, TColor Farbe, int Dicke, TPenStyle Stil,
                    TBrushStyle FuellStil, int32_t SpitzenLaenge, int32_t SpitzenBreite)
{
    Zeichenflaeche->Pen.Color = Farbe;
    Zeichenflaeche->Pen.Width = Dicke;
    Zeichenflaeche->Pen.Style = Stil;
    // Rows grow downwards, so the base of an upward head lies below its tip: Y2 = 0 and a length
    // of 12 put it at row 12.
    const int32_t headBase = Wrap32(Y2) + SpitzenLaenge;
    Linie(X, Y1, X, headBase, Farbe, Dicke, Stil);
    Zeichenflaeche->Pen.Width = 1;
    Zeichenflaeche->Brush.SetColor(Farbe);
    Zeichenflaeche->Brush.SetStyle(FuellStil);
    Zeichenflaeche->Polygon({{X, Y2},
                             {Wrap32(X) - SpitzenBreite, headBase},
                             {Wrap32(X) + SpitzenBreite, headBase}});
    Zeichenflaeche->Brush.SetStyle(bsClear);
}

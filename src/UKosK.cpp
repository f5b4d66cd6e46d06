/*
 * Converts between a rectangle of the plane and the pixels of the shared canvas, and draws points,
 * axes, grid, ticks and labels through that conversion. KoordinatenSystem directs the drawing of
 * the axes: it sets pen and font, calls the other parts in back-to-front order and then puts pen
 * colour, pen width and font back. The conversions ask for the canvas size each time, so
 * InitGrafik must have run. They also need a plane whose bounds differ, since they divide by its
 * extent or by the pixel count less one.
 */
#include "UKosK.h"

#include "FormatSettings.h"
#include "NumberText.h"
#include "UGrafikK.h"

namespace {

// W - 1 in 32-bit integer arithmetic, then exactly as extended.
Extended LastIndex(int32_t size) { return int32_t{Wrap32(size) - 1}; }

}  // namespace

// Maps xmin to column 0 and xmax to the last column, W - 1. On a surface 501 wide with the plane
// from -2.5 to 2.5, x = -2 gives 0.5 / 5 = 0.1, times 500, column 50. Each operation is rounded by
// itself, so regrouping the formula can move a point that lies near the middle between two
// columns.
int64_t PixelX(Extended x, Extended xmin, Extended xmax)
{
    const Extended last = LastIndex(FlaecheBreite());
    const Extended d1 = x - xmin;
    const Extended d2 = xmax - xmin;
    const Extended q = d1 / d2;
    const Extended p = last * q;
    return RoundToInt64(p);
}

int64_t PixelY(Extended y, Extended ymin, Extended ymax)
{
    const Extended last = LastIndex(FlaecheHoehe());
    const Extended d1 = ymax - y;
    const Extended d2 = ymax - ymin;
    const Extended q = d1 / d2;
    const Extended p = last * q;
    return RoundToInt64(p);
}

// Goes the way of PixelX backwards, but multiplies before it divides. Column 250 of 501 gives 250
// * 5 / 500 - 2.5 = 0. The surface must be more than one pixel wide, as the divisor is W - 1.
Extended WeltX(int32_t px, Extended xmin, Extended xmax)
{
    const Extended last = LastIndex(FlaecheBreite());
    const Extended d = xmax - xmin;
    const Extended u = Extended(px) * d;
    const Extended v = u / last;
    return v + xmin;
}

// Row 0 gives ymax and the last row ymin, hence the subtraction; the height must be more than one
// pixel.
Extended WeltY(int32_t py, Extended ymin, Extended ymax)
{
    const Extended last = LastIndex(FlaecheHoehe());
    const Extended d = ymax - ymin;
    const Extended u = Extended(py) * d;
    const Extended v = u / last;
    return ymax - v;
}

void Punkt(int32_t r, TColor colour, Extended x, Extended y, Extended xmin, Extended xmax, Extended ymin,
           Extended ymax)
{
    Zeichenflaeche->Pen.Color = colour;
    Zeichenflaeche->Pen.Style = psSolid;
    Zeichenflaeche->Brush.SetStyle(bsSolid);
    Zeichenflaeche->Brush.SetColor(colour);
    // A point too far out for the 64-bit range throws here, after pen and brush have changed but
    // before anything is drawn.
    const int32_t px = Wrap32(PixelX(x, xmin, xmax));
    const int32_t py = Wrap32(PixelY(y, ymin, ymax));
    // The extra 1 makes the box 2r + 1 wide, which puts the point's own pixel in the middle: r = 2
    // at column 250 spans 248 to 253, five columns.
    Zeichenflaeche->Ellipse(Wrap32(px) - r, Wrap32(py) - r, Wrap32(px) + r + 1, Wrap32(py) + r + 1);
}

void KoordinatenSystem(int32_t fontSize, bool ticks, bool grid, Extended xmin, Extended xmax, Extended ymin,
                       Extended ymax, Extended dx, Extended dy, const std::string& xTitle,
                       const std::string& yTitle)
{
    TCanvas& c = *Zeichenflaeche;
    const TColor savedPenColor = c.Pen.Color;
    const int savedPenWidth = c.Pen.Width;
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;

    const int savedFontSize = c.Font.Size();
    const std::string savedFontName = c.Font.Name;
    const TFontStyles savedFontStyle = c.Font.Style;
    const TColor savedFontColor = c.Font.Color;
    c.Font.SetSize(fontSize);
    c.Font.Color = clBlack;
    c.Font.Name = "Arial";
    c.Font.Style = fsBold;

    // The grid comes first so that axes, titles and ticks lie on top of it.
    if (grid) Gitter(xmin, xmax, ymin, ymax, dx, dy);
    {
        // The axis spans the full width, at the row of y = 0. If the plane does not contain 0,
        // that row lies outside the surface.
        const int32_t x1 = Wrap32(PixelX(xmin, xmin, xmax));
        const int32_t x2 = Wrap32(PixelX(xmax, xmin, xmax));
        const int32_t y = Wrap32(PixelY(0.0, ymin, ymax));
        PfeilWaagerecht(x1, x2, y, clBlack, 1, psSolid, bsSolid, PfeilLaenge, PfeilBreite);
    }
    TitelX(xTitle, xmin, xmax, ymin, ymax);
    {
        const int32_t x = Wrap32(PixelX(0.0, xmin, xmax));
        const int32_t y1 = Wrap32(PixelY(ymin, ymin, ymax));
        const int32_t y2 = Wrap32(PixelY(ymax, ymin, ymax));
        PfeilSenkrecht(x, y1, y2, clBlack, 1, psSolid, bsSolid, PfeilLaenge, PfeilBreite);
    }
    TitelY(yTitle, xmin, xmax, ymin, ymax);
    if (ticks) Skalierung(xmin, xmax, ymin, ymax, dx, dy);

    // Pen style and brush are not put back: the arrows leave a solid pen and a clear brush.
    c.Pen.Color = savedPenColor;
    c.Pen.Width = savedPenWidth;
    c.Font.Name = savedFontName;
    c.Font.Style = savedFontStyle;
    c.Font.SetSize(savedFontSize);
    c.Font.Color = savedFontColor;
}

// The outward loops need a positive step to reach their bounds; an axis with
// any other step gets no grid lines and no ticks.
void Gitter(Extended xmin, Extended xmax, Extended ymin, Extended ymax, Extended dx, Extended dy)
{
    TCanvas& c = *Zeichenflaeche;
    const TColor savedPenColor = c.Pen.Color;
    c.Pen.Color = clSilver;
    auto vertical = [&](Extended g) {
        const int32_t col = Wrap32(PixelX(g, xmin, xmax));
        c.MoveTo(col, 0);
        // Runs to the height itself, one past the last row, so the last row is reached even where
        // a line leaves out its end pixel.
        c.LineTo(col, FlaecheHoehe());
    };
    auto horizontal = [&](Extended g) {
        const int32_t row = Wrap32(PixelY(g, ymin, ymax));
        c.MoveTo(0, row);
        c.LineTo(FlaecheBreite(), row);
    };
    if (dx > 0.0) {
        // Counting outwards from 0 keeps a line on the axis whatever the bounds are. From -2.5 to
        // 2.5 in steps of 0.2 this gives 13 lines from 0 to 2.4 and 12 from -0.2 to -2.4.
        for (Extended g = 0.0; g < xmax; g = g + dx) vertical(g);
        for (Extended g = -dx; g > xmin; g = g - dx) vertical(g);
    }
    if (dy > 0.0) {
        for (Extended g = 0.0; g < ymax; g = g + dy) horizontal(g);
        for (Extended g = -dy; g > ymin; g = g - dy) horizontal(g);
    }
    c.Pen.Color = savedPenColor;
}

// Both directions start one step away from 0, so the crossing of the axes gets no tick and no
// number. The pen is left black; KoordinatenSystem restores it.
void Skalierung(Extended xmin, Extended xmax, Extended ymin, Extended ymax, Extended dx, Extended dy)
{
    TCanvas& c = *Zeichenflaeche;
    c.Pen.Color = clBlack;
    auto xTick = [&](Extended g) {
        const int32_t col = Wrap32(PixelX(g, xmin, xmax));
        const int32_t row = Wrap32(PixelY(0.0, ymin, ymax));
        c.MoveTo(col, Wrap32(row) - 3);
        c.LineTo(col, Wrap32(row) + 3);
        ZahlBeschriftung(col, row, true, g);
    };
    auto yTick = [&](Extended g) {
        const int32_t col = Wrap32(PixelX(0.0, xmin, xmax));
        const int32_t row = Wrap32(PixelY(g, ymin, ymax));
        c.MoveTo(Wrap32(col) - 3, row);
        c.LineTo(Wrap32(col) + 3, row);
        ZahlBeschriftung(col, row, false, g);
    };
    if (dx > 0.0) {
        for (Extended g = -dx; g > xmin; g = g - dx) xTick(g);
        // The bound follows the surface: it is read again before every test.
        for (Extended g = dx; g < WeltX(Wrap32(FlaecheBreite()) - PfeilLaenge + 1, xmin, xmax);
             g = g + dx)
            xTick(g);
    }
    if (dy > 0.0) {
        for (Extended g = -dy; g > ymin; g = g - dy) yTick(g);
        // Row 12 plays the same part on this axis; at a height of 401 it lies at 2.35.
        for (Extended g = dy; g < WeltY(PfeilLaenge, ymin, ymax); g = g + dy) yTick(g);
    }
}

void ZahlBeschriftung(int32_t px, int32_t py, bool onXAxis, Extended value)
{
    TCanvas& c = *Zeichenflaeche;
    const char separator = DecimalSeparator();
    std::string s = FloatToStr(value, separator);
    // Whole numbers get a decimal place ("1,0"), with the separator in use.
    if (s.find(separator) == std::string::npos) {
        s += separator;
        s += '0';
    }
    if (onXAxis) {
        // Centred below the tick on the x axis; on the y axis the text ends 8 pixels left of the
        // axis and is centred on the tick's row.
        c.TextOut(Wrap32(px) - c.TextWidth(s) / 2, Wrap32(py) + 5, s);
    } else {
        c.TextOut(Wrap32(px) - c.TextWidth(s) - 8, Wrap32(py) - c.TextHeight(s) / 2, s);
    }
}

void TitelX(const std::string& text, Extended xmin, Extended xmax, Extended ymin, Extended ymax)
{
    TCanvas& c = *Zeichenflaeche;
    // Right-aligned above the axis, ending 3 pixels before the last column. The width is measured
    // with the current font, so the font must be set before this call.
    const int32_t x = Wrap32(PixelX(xmax, xmin, xmax)) - 3 - c.TextWidth(text);
    const int32_t y = Wrap32(PixelY(0.0, ymin, ymax)) - 5 - c.TextHeight(text);
    c.TextOut(x, y, text);
}

void TitelY(const std::string& text, Extended xmin, Extended xmax, Extended ymin, Extended ymax)
{
    TCanvas& c = *Zeichenflaeche;
    // Ten pixels clear the arrow head, which reaches 4 to each side of the axis.
    const int32_t x = Wrap32(PixelX(0.0, xmin, xmax)) + 10;
    const int32_t y = Wrap32(PixelY(ymax, ymin, ymax));
    c.TextOut(x, y, text);
}

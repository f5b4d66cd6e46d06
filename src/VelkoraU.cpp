/*
 * Runs a window that iterates z² + c one click at a time and draws the orbit. Leaving a field
 * reads its text into a global; a c field then also sets z to 0, and either kind ends in
 * KosNeuZeichnen, which makes the current z the new start, redraws the plane and sets n back to 0.
 * ButtonIteriereClick instead draws one more segment onto the existing picture. The orbit lives in
 * globals, which the handlers keep in step with the edit fields, and InitGrafik must have bound
 * the canvas before anything is drawn.
 */
#include "VelkoraU.h"

#include "Application.h"
#include "FormDescription.h"
#include "FormatSettings.h"
#include "NumberInput.h"
#include "NumberText.h"
#include "PlotDescription.h"
#include "RoundTo.h"
#include "UGrafikK.h"
#include "UKosK.h"

Extended cRe, cIm, zRe, zIm;
int32_t n = 0;
bool ErstesZeichnen = true;

// The form description, carried by the program (from resources/VelkoraU.form.json).
const FormValue& VelkoraUForm();

namespace {

const Extended kPlaneMin = -2.5;
const Extended kPlaneMax = 2.5;
// The grid and tick step: the extended value nearest to 0.2.
const Extended kStep = Extended::FromBits({0x3FFC, 0xCCCCCCCCCCCCCCCD});

// The texts a step writes, made anew each time in the same room: a click
// then asks the heap for nothing.
std::string g_text, g_description, g_announcement;

// Returns a reference to g_text, which ValueText overwrites too, so the result must be used before
// either function is called again.
const std::string& IterationText(int32_t count)
{
    g_text = "n = ";
    AppendIntToStr(g_text, count);
    return g_text;
}

const std::string& ValueText(const Extended& value)
{
    g_text.clear();
    AppendFloatToStr(g_text, value, DecimalSeparator());
    return g_text;
}

}  // namespace

// Touches the globals only: the edit fields, the picture and a form's stored start point stay as
// they are.
void ResetOrbitState()
{
    cRe = cIm = zRe = zIm = 0.0;
    n = 0;
    ErstesZeichnen = true;
}

// The parameters hide the globals of the same names, so the result depends on the arguments alone.
// An overflow throws at the operation that causes it, hence one operation per line in a fixed
// order. For z = 1 + 1i and c = 0, d = 1 - 1 = 0 and u = 2 * 1 = 2, giving 0 + 2i.
TKomplex QuadratPlusC(Extended zRe, Extended zIm, Extended cRe, Extended cIm)
{
    TKomplex w;
    const Extended p = zRe * zRe;
    const Extended q = zIm * zIm;
    const Extended d = p - q;
    w.Re = d + cRe;
    const Extended t = zRe * 2.0;
    const Extended u = t * zIm;
    w.Im = u + cIm;
    return w;
}

TForm1::TForm1()
{
    ReadFormDescription(*this, VelkoraUForm(),
                        {Field("PaintBox1", PaintBox1), Field("Panel1", Panel1), Field("LabelMauspos", LabelMauspos),
                         Field("Beenden", Beenden), Field("GroupBoxIterationZ", GroupBoxIterationZ),
                         Field("Label_x0", Label_x0), Field("Label_y0", Label_y0), Field("LabelIter", LabelIter),
                         Field("Edit_zIm", Edit_zIm), Field("Edit_zRe", Edit_zRe),
                         Field("GroupBoxIterationDurchfuehren", GroupBoxIterationDurchfuehren),
                         Field("ButtonIteriere", ButtonIteriere), Field("ButtonReset", ButtonReset),
                         Field("GroupBoxCkomplex", GroupBoxCkomplex), Field("Label1", Label1),
                         Field("Label3", Label3), Field("Edit_cRe", Edit_cRe), Field("Edit_cIm", Edit_cIm)},
                        {Handler("BeendenClick", this, &TForm1::BeendenClick),
                         Handler("FormCreate", this, &TForm1::FormCreate),
                         Handler("Edit_cReExit", this, &TForm1::Edit_cReExit),
                         Handler("Edit_cImExit", this, &TForm1::Edit_cImExit),
                         Handler("Edit_zReExit", this, &TForm1::Edit_zReExit),
                         Handler("Edit_zImExit", this, &TForm1::Edit_zImExit),
                         Handler("FormPaint", this, &TForm1::FormPaint),
                         Handler("ButtonIteriereClick", this, &TForm1::ButtonIteriereClick),
                         Handler("PaintBox1MouseMove", this, &TForm1::PaintBox1MouseMove),
                         Handler("ButtonResetClick", this, &TForm1::ButtonResetClick)});
    // Needs the edit pointers bound above, and must run before the exit handlers parse these texts
    // with the separator in use.
    WriteDefaultsWithDecimalSeparator();
    Create();
}

void TForm1::WriteDefaultsWithDecimalSeparator()
{
    // The default values are written for the decimal comma; elsewhere they
    // would not read back, so they are shown with the separator in use.
    for (TEdit* field : {Edit_cRe, Edit_cIm, Edit_zRe, Edit_zIm}) {
        std::string text = field->Text();
        for (char& c : text)
            if (c == ',') c = DecimalSeparator();
        field->SetText(text);
    }
}

void TForm1::FormCreate(TObject* Sender)
{
    for (TControl* component : Components())
        if (auto* panel = dynamic_cast<TPanel*>(component)) panel->SetParentBackground(false);
    // The exit handlers below end in DrawPlane, which uses Zeichenflaeche, so the canvas is bound
    // first. The c fields are read before the z fields; their handlers write "0" into both z
    // fields, so the orbit starts at 0.
    InitGrafik(PaintBox1);
    Edit_cReExit(Sender);
    Edit_cImExit(Sender);
    Edit_zReExit(Sender);
    Edit_zImExit(Sender);
    n = 0;
}

void TForm1::BeendenClick(TObject* /*Sender*/) { Terminate(); }

void TForm1::ReadField(TEdit* field, Extended& value)
{
    bool failed = false;
    try {
        value = StrToFloat(field->Text(), DecimalSeparator());
    } catch (...) {
        failed = true;  // any error of reading or converting: no message
    }
    // Runs on success as well, so that an empty reason replaces the one from an earlier refused
    // text.
    field->SetRefused(failed ? "keine gültige Zahl" : "");
    if (failed) field->SetFocus();
}

// The reset follows even when the text was refused; the orbit then restarts with the previous cRe.
void TForm1::Edit_cReExit(TObject* Sender)
{
    ReadField(Edit_cRe, cRe);
    ButtonResetClick(Sender);
}

void TForm1::Edit_cImExit(TObject* Sender)
{
    ReadField(Edit_cIm, cIm);
    ButtonResetClick(Sender);
}

void TForm1::Edit_zReExit(TObject* /*Sender*/)
{
    ReadField(Edit_zRe, zRe);
    KosNeuZeichnen();
}

void TForm1::Edit_zImExit(TObject* /*Sender*/)
{
    ReadField(Edit_zIm, zIm);
    KosNeuZeichnen();
}

// Sets each text together with its global, because KosNeuZeichnen takes the start from zRe and zIm
// and not from the fields. The parameter c is left alone.
void TForm1::ButtonResetClick(TObject* Sender)
{
    Edit_zRe->SetText("0");
    zRe = 0.0;
    Edit_zIm->SetText("0");
    zIm = 0.0;
    KosNeuZeichnen();
    // Said for the button only: a field of c left restarts the orbit too,
    // while the focus goes on to the next control, which is said instead.
    if (Sender == ButtonReset) {
        DescribeRestart(g_announcement, zRe, zIm, DecimalSeparator());
        Announce(g_announcement);
    }
}

void TForm1::ButtonIteriereClick(TObject* /*Sender*/)
{
    // The old z is kept as the start of the new segment. If QuadratPlusC throws, z, n and the
    // fields still hold the previous step.
    const Extended pRe = zRe, pIm = zIm;
    const TKomplex w = QuadratPlusC(zRe, zIm, cRe, cIm);
    zIm = w.Im;
    zRe = w.Re;
    n = Wrap32(n) + 1;
    LabelIter->SetCaption(IterationText(n));
    Edit_zRe->SetText(ValueText(zRe));
    Edit_zIm->SetText(ValueText(zIm));
    // Text and announcement come before the drawing, because PixelX and PixelY throw EInvalidOp
    // for a point too far out; the step has then been counted and described already.
    DescribePlotNow();
    DescribeStep(g_announcement, n, zRe, zIm, DecimalSeparator());
    Announce(g_announcement);

    Zeichenflaeche->Pen.Color = clGreen;
    {
        const int32_t row = Wrap32(PixelY(pIm, kPlaneMin, kPlaneMax));
        const int32_t column = Wrap32(PixelX(pRe, kPlaneMin, kPlaneMax));
        Zeichenflaeche->MoveTo(column, row);
    }
    // Repaints the previous point in green, so that the coloured dot drawn below marks the newest
    // one. At n = 1 the previous point is the start, which keeps its larger red disc.
    if (n > 1) Punkt(2, clGreen, pRe, pIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
    {
        const int32_t row = Wrap32(PixelY(zIm, kPlaneMin, kPlaneMax));
        const int32_t column = Wrap32(PixelX(zRe, kPlaneMin, kPlaneMax));
        Zeichenflaeche->LineTo(column, row);
    }

    const Extended a = zRe * zRe;
    const Extended b = zIm * zIm;
    const Extended s = a + b;
    // The bound itself counts as outside: z = 2 gives s = 4 and a blue dot, z = 1 + 1i gives s = 2
    // and a red one. This matches the wording in the description.
    if (s < 4.0) Punkt(2, clRed, zRe, zIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
    else Punkt(3, clBlue, zRe, zIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
}

void TForm1::KosNeuZeichnen()
{
    startRe_ = zRe;
    startIm_ = zIm;
    DrawPlane(zRe, zIm);
    // Must come before DescribePlotNow, which would otherwise report a step for an orbit that has
    // only its start point.
    n = 0;
    DescribePlotNow();
}

void TForm1::DescribePlotNow()
{
    DescribePlot(g_description, kPlaneMin, kPlaneMax, startRe_, startIm_, n, zRe, zIm, DecimalSeparator());
    PaintBox1->SetAccessibleDescription(g_description);
}

void DrawPlane(Extended startRe, Extended startIm)
{
    // Until the plot is shown its canvas clips everything, and the first
    // paint draws the plane: drawn before that (once for each field the
    // form reads as it is created) it would cost the start and show nothing.
    const TRect clip = Zeichenflaeche->ClipRect();
    if (clip.Width() <= 0 || clip.Height() <= 0) return;
    Zeichenflaeche->Brush.SetColor(clWhite);
    Zeichenflaeche->Brush.SetStyle(bsSolid);
    Zeichenflaeche->FillRect(clip);
    KoordinatenSystem(10, true, true, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax, kStep, kStep, "Re(z)", "Im(z)");
    Zeichenflaeche->Pen.Color = clBlue;
    // The box spans -2 to 2 on both axes, so the curve is |z| = 2, the same bound as the test s <
    // 4. Pixel rows count downwards, so y = 2 gives the top. The + 1 fits the Windows convention
    // that a box's right and bottom edges lie just outside it.
    const int32_t left = Wrap32(PixelX(-2.0, kPlaneMin, kPlaneMax));
    const int32_t top = Wrap32(PixelY(2.0, kPlaneMin, kPlaneMax));
    const int32_t right = Wrap32(PixelX(2.0, kPlaneMin, kPlaneMax)) + 1;
    const int32_t bottom = Wrap32(PixelY(-2.0, kPlaneMin, kPlaneMax)) + 1;
    Zeichenflaeche->Ellipse(left, top, right, bottom);
    Punkt(4, clRed, startRe, startIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
}

void TForm1::FormPaint(TObject* /*Sender*/)
{
    if (ErstesZeichnen) KosNeuZeichnen();
    // Cleared only after the redraw, so if that throws, the next paint tries again. Later calls
    // draw nothing here, since a redraw would restart the orbit at the current z.
    ErstesZeichnen = false;
}

void TForm1::PaintBox1MouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int32_t X, int32_t Y)
{
    const char separator = DecimalSeparator();
    const double x = WeltX(X, kPlaneMin, kPlaneMax).ToDouble();
    // Rounds to three decimals, so 1.23456 is shown as 1.235, with the separator the fields use.
    const std::string sx = FloatToStr(RoundTo(x, -3), separator);
    const double y = WeltY(Y, kPlaneMin, kPlaneMax).ToDouble();
    const std::string sy = FloatToStr(RoundTo(y, -3), separator);
    LabelMauspos->SetCaption("Mausposition:   ( " + sx + " | " + sy + " )");
}

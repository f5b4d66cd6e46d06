#include "VelkoraU.h"

#include "Application.h"
#include "FormatSettings.h"
#include "NumberInput.h"
#include "NumberText.h"
#include "RoundTo.h"
#include "UGrafikK.h"
#include "UKosK.h"

Extended cRe, cIm, zRe, zIm;
int32_t n = 0;
bool ErstesZeichnen = true;

namespace {

const Extended kPlaneMin = -2.5;
const Extended kPlaneMax = 2.5;
// The grid and tick step: the extended value nearest to 0.2.
const Extended kStep = Extended::FromBits({0x3FFC, 0xCCCCCCCCCCCCCCCD});

std::string TextOf(const TEdit* field)
{
    const QByteArray utf8 = field->text().toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

void SetText(TEdit* field, const std::string& text)
{
    // Setting the text from code runs no handler: exits fire on focus moves only.
    field->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

void ResetOrbitState()
{
    cRe = cIm = zRe = zIm = 0.0;
    n = 0;
    ErstesZeichnen = true;
}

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

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    WriteDefaultsWithDecimalSeparator();
    BindEvents();
    Dispatch([this] { FormCreate(this); });
}

void TForm1::WriteDefaultsWithDecimalSeparator()
{
    // The default values are written for the decimal comma; elsewhere they
    // would not read back, so they are shown with the separator in use.
    const QChar separator = QLatin1Char(DecimalSeparator());
    for (TEdit* field : {Edit_cRe, Edit_cIm, Edit_zRe, Edit_zIm})
        field->setText(field->text().replace(QLatin1Char(','), separator));
}

void TForm1::BindEvents()
{
    connect(Beenden, &QPushButton::clicked, this, [this] { Dispatch([this] { BeendenClick(Beenden); }); });
    connect(ButtonIteriere, &QPushButton::clicked, this,
            [this] { Dispatch([this] { ButtonIteriereClick(ButtonIteriere); }); });
    connect(ButtonReset, &QPushButton::clicked, this,
            [this] { Dispatch([this] { ButtonResetClick(ButtonReset); }); });
    Edit_cRe->OnExit = [this] { Dispatch([this] { Edit_cReExit(Edit_cRe); }); };
    Edit_cIm->OnExit = [this] { Dispatch([this] { Edit_cImExit(Edit_cIm); }); };
    Edit_zRe->OnExit = [this] { Dispatch([this] { Edit_zReExit(Edit_zRe); }); };
    Edit_zIm->OnExit = [this] { Dispatch([this] { Edit_zImExit(Edit_zIm); }); };
    PaintBox1->OnMouseMove = [this](int x, int y) {
        Dispatch([this, x, y] { PaintBox1MouseMove(PaintBox1, Qt::NoModifier, x, y); });
    };
}

void TForm1::FormCreate(QObject* Sender)
{
    for (QObject* component : findChildren<QObject*>())
        if (auto* panel = qobject_cast<TPanel*>(component)) panel->SetParentBackground(false);
    InitGrafik(PaintBox1);
    Edit_cReExit(Sender);
    Edit_cImExit(Sender);
    Edit_zReExit(Sender);
    Edit_zImExit(Sender);
    n = 0;
}

void TForm1::BeendenClick(QObject* /*Sender*/) { Terminate(); }

void TForm1::ReadField(TEdit* field, Extended& value)
{
    bool failed = false;
    try {
        value = StrToFloat(TextOf(field), DecimalSeparator());
    } catch (...) {
        failed = true;  // any error of reading or converting: no message
    }
    if (failed) field->SetFocus();
}

void TForm1::Edit_cReExit(QObject* Sender)
{
    ReadField(Edit_cRe, cRe);
    ButtonResetClick(Sender);
}

void TForm1::Edit_cImExit(QObject* Sender)
{
    ReadField(Edit_cIm, cIm);
    ButtonResetClick(Sender);
}

void TForm1::Edit_zReExit(QObject* /*Sender*/)
{
    ReadField(Edit_zRe, zRe);
    KosNeuZeichnen();
}

void TForm1::Edit_zImExit(QObject* /*Sender*/)
{
    ReadField(Edit_zIm, zIm);
    KosNeuZeichnen();
}

void TForm1::ButtonResetClick(QObject* /*Sender*/)
{
    SetText(Edit_zRe, "0");
    zRe = 0.0;
    SetText(Edit_zIm, "0");
    zIm = 0.0;
    KosNeuZeichnen();
}

void TForm1::ButtonIteriereClick(QObject* /*Sender*/)
{
    const Extended pRe = zRe, pIm = zIm;
    const TKomplex w = QuadratPlusC(zRe, zIm, cRe, cIm);
    zIm = w.Im;
    zRe = w.Re;
    n = Wrap32(n) + 1;
    LabelIter->SetCaption("n = " + IntToStr(n));
    SetText(Edit_zRe, FloatToStr(zRe, DecimalSeparator()));
    SetText(Edit_zIm, FloatToStr(zIm, DecimalSeparator()));

    Zeichenflaeche->Pen.Color = clGreen;
    {
        const int32_t row = Wrap32(PixelY(pIm, kPlaneMin, kPlaneMax));
        const int32_t column = Wrap32(PixelX(pRe, kPlaneMin, kPlaneMax));
        Zeichenflaeche->MoveTo(column, row);
    }
    if (n > 1) Punkt(2, clGreen, pRe, pIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
    {
        const int32_t row = Wrap32(PixelY(zIm, kPlaneMin, kPlaneMax));
        const int32_t column = Wrap32(PixelX(zRe, kPlaneMin, kPlaneMax));
        Zeichenflaeche->LineTo(column, row);
    }

    const Extended a = zRe * zRe;
    const Extended b = zIm * zIm;
    const Extended s = a + b;
    if (s < 4.0) Punkt(2, clRed, zRe, zIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
    else Punkt(3, clBlue, zRe, zIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
}

void TForm1::KosNeuZeichnen()
{
    DrawPlane(zRe, zIm);
    n = 0;
}

void DrawPlane(Extended startRe, Extended startIm)
{
    Zeichenflaeche->Brush.SetColor(clWhite);
    Zeichenflaeche->Brush.SetStyle(bsSolid);
    Zeichenflaeche->FillRect(Zeichenflaeche->ClipRect());
    KoordinatenSystem(10, true, true, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax, kStep, kStep, "Re(z)", "Im(z)");
    Zeichenflaeche->Pen.Color = clBlue;
    const int32_t left = Wrap32(PixelX(-2.0, kPlaneMin, kPlaneMax));
    const int32_t top = Wrap32(PixelY(2.0, kPlaneMin, kPlaneMax));
    const int32_t right = Wrap32(PixelX(2.0, kPlaneMin, kPlaneMax)) + 1;
    const int32_t bottom = Wrap32(PixelY(-2.0, kPlaneMin, kPlaneMax)) + 1;
    Zeichenflaeche->Ellipse(left, top, right, bottom);
    Punkt(4, clRed, startRe, startIm, kPlaneMin, kPlaneMax, kPlaneMin, kPlaneMax);
}

void TForm1::FormPaint(QObject* /*Sender*/)
{
    if (ErstesZeichnen) KosNeuZeichnen();
    ErstesZeichnen = false;
}

void TForm1::PaintBox1MouseMove(QObject* /*Sender*/, Qt::KeyboardModifiers /*Shift*/, int32_t X, int32_t Y)
{
    const char separator = DecimalSeparator();
    const double x = WeltX(X, kPlaneMin, kPlaneMax).ToDouble();
    const std::string sx = FloatToStr(RoundTo(x, -3), separator);
    const double y = WeltY(Y, kPlaneMin, kPlaneMax).ToDouble();
    const std::string sy = FloatToStr(RoundTo(y, -3), separator);
    LabelMauspos->SetCaption("Mausposition:   ( " + sx + " | " + sy + " )");
}

void TForm1::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    Dispatch([this] { FormPaint(this); });
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (firstShow_) Edit_zRe->setFocus(Qt::ActiveWindowFocusReason);  // the first tab stop
    firstShow_ = false;
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Aligned to the left edge: always as high as the client area.
    Panel1->resize(Panel1->width(), height());
}

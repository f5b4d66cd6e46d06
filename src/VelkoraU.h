#pragma once

#include <QWidget>

#include <cstdint>

#include "Extended.h"
#include "TPanel.h"
#include "ui_VelkoraU.h"

// The orbit state, for the whole run: the parameter c, the current point z
// and the steps since the plane was last drawn.
extern Extended cRe, cIm, zRe, zIm;
extern int32_t n;
// True until the window's first paint.
extern bool ErstesZeichnen;

struct TKomplex {
    Extended Re;
    Extended Im;
};

// z² + c, each operation rounded, the real part first.
TKomplex QuadratPlusC(Extended zRe, Extended zIm, Extended cRe, Extended cIm);

// The window: its controls come from the form description; its behaviour is
// the event handlers below.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void BeendenClick(QObject* Sender);
    void FormCreate(QObject* Sender);
    void Edit_cReExit(QObject* Sender);
    void Edit_cImExit(QObject* Sender);
    void Edit_zReExit(QObject* Sender);
    void Edit_zImExit(QObject* Sender);
    void FormPaint(QObject* Sender);
    void ButtonIteriereClick(QObject* Sender);
    void PaintBox1MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void ButtonResetClick(QObject* Sender);
    void KosNeuZeichnen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool firstShow_ = true;
    void BindEvents();
    void WriteDefaultsWithDecimalSeparator();
    // Reads a field into its value; a text that does not convert leaves the
    // value and sends the focus back to the field.
    void ReadField(TEdit* field, Extended& value);
};

// The plane as every redraw leaves it: white, the coordinate system, the
// escape circle and the red start point; the window's redraw and the tests
// and benchmarks of the picture all draw it with this.
void DrawPlane(Extended startRe, Extended startIm);

// As when the program starts: all values 0, first paint still to come.
void ResetOrbitState();

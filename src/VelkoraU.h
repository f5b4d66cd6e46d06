#pragma once

#include <cstdint>

#include "Extended.h"
#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPanel.h"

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

// The window: its controls come from its form description; its behaviour is
// the event handlers below.
class TForm1 : public TForm {
public:
    TForm1();

    TPaintBox* PaintBox1 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* LabelMauspos = nullptr;
    TButton* Beenden = nullptr;
    TGroupBox* GroupBoxIterationZ = nullptr;
    TLabel* Label_x0 = nullptr;
    TLabel* Label_y0 = nullptr;
    TLabel* LabelIter = nullptr;
    TEdit* Edit_zIm = nullptr;
    TEdit* Edit_zRe = nullptr;
    TGroupBox* GroupBoxIterationDurchfuehren = nullptr;
    TButton* ButtonIteriere = nullptr;
    TButton* ButtonReset = nullptr;
    TGroupBox* GroupBoxCkomplex = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit_cRe = nullptr;
    TEdit* Edit_cIm = nullptr;

    void BeendenClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Edit_cReExit(TObject* Sender);
    void Edit_cImExit(TObject* Sender);
    void Edit_zReExit(TObject* Sender);
    void Edit_zImExit(TObject* Sender);
    void FormPaint(TObject* Sender);
    void ButtonIteriereClick(TObject* Sender);
    void PaintBox1MouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
    void ButtonResetClick(TObject* Sender);
    void KosNeuZeichnen();

private:
    void WriteDefaultsWithDecimalSeparator();
    // The plot's description for assistive technology, after each redraw and step.
    void DescribePlotNow();
    Extended startRe_, startIm_;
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

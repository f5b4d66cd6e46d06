#pragma once

#include "ControlPort.h"
#include "TControl.h"
#include "Win32Api.h"

// The Windows side of a control: one native window, made and owned by the
// port. Its messages come to OnMessage, those of standard controls through a
// subclass; a parent passes its children's notifications and colour
// questions on to their ports.
class Win32Port : public ControlPort {
public:
    explicit Win32Port(TControl& control);
    ~Win32Port() override;
    Win32Port(const Win32Port&) = delete;
    Win32Port& operator=(const Win32Port&) = delete;

    HWND Handle() const { return hwnd_; }
    TControl& Control() const { return control_; }

    void SetCaption(const std::string& caption) override;
    void SetBounds(const TRect& bounds) override;
    void SetFocus() override;
    void Restyle() override;
    void SetAccessibleDescription(const std::string& description) override;

    // The device scale changed: place, size and font again.
    virtual void Rescale();

    // The port of one of this program's windows, or none.
    static Win32Port* Of(HWND window);
    // The window procedure of every window a port owns.
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Makes the native window, a child of the parent control's, with the
    // control's id, scaled place and size, font and accessible name.
    // A window of a standard class is subclassed.
    void CreateNative(const wchar_t* className, DWORD style, DWORD exStyle, bool standardClass);

    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // A WM_COMMAND notification from this control.
    virtual void OnCommand(WORD /*code*/) {}
    // Colours for this control's WM_CTLCOLOR* question; null leaves the
    // parent's default.
    virtual HBRUSH ControlColors(HDC dc);

    TControl& control_;

private:
    HWND hwnd_ = nullptr;
    WNDPROC original_ = nullptr;
};

// 1 + the control's place in the form's creation order (the form not
// counted): the id its window carries, by which the control is found from
// outside.
int ControlId(TControl& control);
// The native window of a control's parent.
HWND ParentWindow(const TControl& control);
// Windows' colour for a colour of the program.
COLORREF ToColorRef(TColor color);
// What shows behind a control: the colour of the nearest container that
// paints its own.
TColor BackgroundOf(const TControl& control);
// Brushes and fonts, made once and kept until the program ends.
HBRUSH SolidBrush(COLORREF color);
HFONT FontFor(const TFont& font, int scale);
void ReleaseBrushesAndFonts();

#pragma once

#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPanel.h"
#include "Win32Port.h"

// The main window: fixed size, centred on the work area of its monitor,
// scaled by a whole number to its monitor's pixels per inch.
class Win32FormPort : public Win32Port {
public:
    explicit Win32FormPort(TForm& form);
    ~Win32FormPort() override;

    void SetBounds(const TRect& bounds) override;
    void Restyle() override;
    void Show() override;
    void Announce(const std::string& text) override;

    // Tab and Shift+Tab go round the form's tab stops in the form's order.
    void Tab(bool backwards);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyScale(int scale);

    TForm& form_;
    // The control that had the focus when the window was last deactivated:
    // a plain window does not give it back by itself.
    HWND savedFocus_ = nullptr;
    // A live region for what a step announces.
    HWND announcement_ = nullptr;
};

// A panel paints its own colour (or its parent's) and a raised edge.
class Win32PanelPort : public Win32Port {
public:
    explicit Win32PanelPort(TPanel& panel);
    void Restyle() override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TPanel& panel_;
};

class Win32GroupBoxPort : public Win32Port {
public:
    explicit Win32GroupBoxPort(TGroupBox& box);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class Win32LabelPort : public Win32Port {
public:
    explicit Win32LabelPort(TLabel& label);
    std::optional<TPoint> PreferredSize() const override;
};

class Win32EditPort : public Win32Port {
public:
    explicit Win32EditPort(TEdit& edit);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetCaption(const std::string&) override {}
    // Invalid for UI Automation, why as the description (annotations).
    void SetRefused(const std::string& why) override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH ControlColors(HDC dc) override;

private:
    TEdit& edit_;
};

class Win32ButtonPort : public Win32Port {
public:
    explicit Win32ButtonPort(TButton& button);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WORD code) override;

private:
    TButton& button_;
};

// The plot: the canvas's pixels, each a block of scale x scale device pixels.
class Win32PaintBoxPort : public Win32Port {
public:
    explicit Win32PaintBoxPort(TPaintBox& box);
    ~Win32PaintBoxPort() override;
    void Invalidate(const TRect& rect) override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    TPaintBox& box_;
    // What the program drew and has not been shown yet; a repaint beyond it
    // is the system's.
    HRGN drawn_;
};

// The classes of the windows that are no standard control.
extern const wchar_t* const kFormClass;
extern const wchar_t* const kPanelClass;
extern const wchar_t* const kPaintBoxClass;
void RegisterWindowClasses();

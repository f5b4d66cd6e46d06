/*
 * Ties native windows to the program's controls and keeps the GDI brushes and fonts they share.
 * CreateNative enters each window it makes in a process-wide map from handle to port;
 * WindowProcedure looks the port up there and hands it the message through OnMessage, and what
 * OnMessage leaves goes on to Default. The entry goes with the window, either in the destructor or
 * at WM_NCDESTROY, whichever comes first. Colours and fonts are read from the control at the time
 * of use and turned into cached handles.
 */
#include "Win32Port.h"

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "Accessibility.h"
#include "DeviceScale.h"
#include "SystemSettings.h"
#include "TForm.h"
#include "TPanel.h"
#include "WideText.h"

namespace {

// Holds plain pointers and owns no port, so an entry must not outlast its port or its window.
std::unordered_map<HWND, Win32Port*>& Ports()
{
    static std::unordered_map<HWND, Win32Port*> ports;
    return ports;
}

std::map<COLORREF, HBRUSH>& Brushes()
{
    static std::map<COLORREF, HBRUSH> brushes;
    return brushes;
}

using FontKey = std::tuple<std::string, int, unsigned>;
std::map<FontKey, HFONT>& Fonts()
{
    static std::map<FontKey, HFONT> fonts;
    return fonts;
}

}  // namespace

// Makes no window yet: until CreateNative has run, hwnd_ is null and the setters do nothing. No
// value is lost by that for caption, bounds and font, as CreateNative reads them from the control.
Win32Port::Win32Port(TControl& control) : control_(control) {}

Win32Port::~Win32Port()
{
    if (!hwnd_) return;  // gone with its parent's window
    HWND window = hwnd_;
    // The entry goes before DestroyWindow, which sends messages synchronously: WindowProcedure
    // then finds no port and cannot call OnMessage on an object whose derived part is already
    // gone.
    Ports().erase(window);
    hwnd_ = nullptr;
    ClearAccessibleProperties(window);
    DestroyWindow(window);
}

void Win32Port::CreateNative(const wchar_t* className, DWORD style, DWORD exStyle, bool standardClass)
{
    HWND parent = ParentWindow(control_);
    if (parent) style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (control_.TabOrder >= 0 && control_.Kind() != ControlKind::Form) style |= WS_TABSTOP;
    const TRect b = control_.BoundsRect();
    const auto id = parent ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control_))) : nullptr;
    // Messages sent during this call arrive before the window is in Ports, so OnMessage does not
    // see WM_CREATE. For a child window the menu argument carries the control id.
    hwnd_ = CreateWindowExW(exStyle, className, Wide(control_.Caption()).c_str(), style, Scaled(b.Left), Scaled(b.Top),
                            Scaled(static_cast<int>(b.Width())), Scaled(static_cast<int>(b.Height())), parent, id,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    Ports()[hwnd_] = this;
    // Ports must have the entry first, so that the subclass finds its port from its first message
    // on. For other classes original_ stays null, and Default goes to DefWindowProcW.
    if (standardClass)
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Port::WindowProcedure)));
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.Font, DeviceScale())), FALSE);
    if (!control_.AccessibleName.empty()) SetAccessibleName(hwnd_, control_.AccessibleName);
    if (!control_.AccessibleDescription().empty())
        ::SetAccessibleDescription(hwnd_, control_.AccessibleDescription());
}

Win32Port* Win32Port::Of(HWND window)
{
    // find rather than operator[], which would leave a null entry for each foreign window asked
    // about.
    const auto it = Ports().find(window);
    return it == Ports().end() ? nullptr : it->second;
}

LRESULT CALLBACK Win32Port::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT) ClientAsksForObject();
    if (Win32Port* port = Of(window)) return port->OnMessage(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Port::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    return original_ ? CallWindowProcW(original_, hwnd_, message, wParam, lParam)
                     : DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Win32Port::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // lParam is the control's window for a notification and zero for menus and accelerators,
        // which go on to Default, as do controls without a port.
        if (Win32Port* child = lParam ? Of(reinterpret_cast<HWND>(lParam)) : nullptr) {
            child->OnCommand(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        // Windows asks the parent, with the device context in wParam and the child's window in
        // lParam. It does not delete the brush returned, so a cached one can be handed out.
        if (Win32Port* child = Of(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->ControlColors(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_NCDESTROY: {
        // The parent's window took this one with it: nothing is left to
        // destroy when the port goes.
        HWND window = hwnd_;
        // Default passes hwnd_ on, so it has to run before hwnd_ is cleared.
        const LRESULT result = Default(message, wParam, lParam);
        Ports().erase(window);
        hwnd_ = nullptr;
        return result;
    }
    default: break;
    }
    return Default(message, wParam, lParam);
}

// The brush fills the control's area in the same colour that is set behind the text, so the two
// blend.
HBRUSH Win32Port::ControlColors(HDC dc)
{
    const COLORREF background = ToColorRef(BackgroundOf(control_));
    SetTextColor(dc, ToColorRef(ContrastTextColor(control_.Font.Color)));
    SetBkColor(dc, background);
    SetBkMode(dc, TRANSPARENT);
    return SolidBrush(background);
}

void Win32Port::SetCaption(const std::string& caption)
{
    if (hwnd_) SetWindowTextW(hwnd_, Wide(caption).c_str());
}

void Win32Port::SetBounds(const TRect& b)
{
    if (!hwnd_) return;
    SetWindowPos(hwnd_, nullptr, Scaled(b.Left), Scaled(b.Top), Scaled(static_cast<int>(b.Width())),
                 Scaled(static_cast<int>(b.Height())), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Port::SetFocus()
{
    // A hidden window cannot take the focus; the request is dropped there.
    if (hwnd_ && IsWindowVisible(GetAncestor(hwnd_, GA_ROOT))) ::SetFocus(hwnd_);
}

void Win32Port::Restyle()
{
    if (!hwnd_) return;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.Font, DeviceScale())), FALSE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Starts from the control's unscaled bounds, not the window's present size, so repeated changes of
// scale add up no rounding errors.
void Win32Port::Rescale()
{
    SetBounds(control_.BoundsRect());
    Restyle();
}

void Win32Port::SetAccessibleDescription(const std::string& description)
{
    if (hwnd_) ::SetAccessibleDescription(hwnd_, description);
}

// The third component gets 3; 0 means no form, or a control not among its components. CreateNative
// asks once, so a window keeps the id it was made with.
int ControlId(TControl& control)
{
    TForm* form = control.Form();
    if (!form) return 0;
    int id = 1;
    for (TControl* component : form->Components()) {
        if (component == &control) return id;
        ++id;
    }
    return 0;
}

// Null also when the parent's window does not exist yet. CreateNative would then leave out
// WS_CHILD, so parents have to get their windows first.
HWND ParentWindow(const TControl& control)
{
    const auto* port = control.Parent() ? dynamic_cast<const Win32Port*>(control.Parent()->Port()) : nullptr;
    return port ? port->Handle() : nullptr;
}

COLORREF ToColorRef(TColor color)
{
    // $00BBGGRR is Windows' own layout; system colours are the system's.
    if (color == clWindowText) return GetSysColor(COLOR_WINDOWTEXT);
    if (color == clBtnFace) return GetSysColor(COLOR_BTNFACE);
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

// The search starts at the parent, and panels that show their parent's background are passed over:
// a button on such a panel gets the form's colour. Without a deciding container it is clBtnFace.
TColor BackgroundOf(const TControl& control)
{
    for (const TControl* c = control.Parent(); c; c = c->Parent()) {
        if (c->Kind() == ControlKind::Form) return c->Color;
        if (c->Kind() == ControlKind::Panel && !static_cast<const TPanel*>(c)->ParentBackground()) return c->Color;
    }
    return clBtnFace;
}

HBRUSH SolidBrush(COLORREF color)
{
    // operator[] adds a null entry for a new colour, filled in through the reference. If creation
    // fails it stays null and the next call tries again. Callers must not delete the handle.
    HBRUSH& brush = Brushes()[color];
    if (!brush) brush = CreateSolidBrush(color);
    return brush;
}

HFONT FontFor(const TFont& font, int scale)
{
    // The key holds the scaled height, so height 12 at scale 2 and height 24 at scale 1 share one
    // font of the same name and style.
    const FontKey key{font.Name, font.Height() * scale, font.Style};
    HFONT& handle = Fonts()[key];
    if (!handle) {
        // Arial in the Western set; other faces in the system's default.
        const bool arial = CompareStringOrdinal(Wide(font.Name).c_str(), -1, L"Arial", -1, TRUE) == CSTR_EQUAL;
        handle = CreateFontW(font.Height() * scale, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                             (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                             (font.Style & fsStrikeOut) != 0, arial ? ANSI_CHARSET : DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             Wide(font.Name).c_str());
    }
    return handle;
}

// Windows keep using the font handles they were sent, so call this once they are gone. The emptied
// maps would make new objects on a later request.
void ReleaseBrushesAndFonts()
{
    for (auto& [color, brush] : Brushes()) DeleteObject(brush);
    Brushes().clear();
    for (auto& [key, font] : Fonts()) DeleteObject(font);
    Fonts().clear();
}

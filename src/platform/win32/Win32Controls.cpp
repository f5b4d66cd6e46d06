#include "Win32Controls.h"

#include <oleacc.h>

#include <algorithm>
#include <cwchar>

#include "Accessibility.h"
#include "DeviceScale.h"
#include "SystemSettings.h"
#include "WideText.h"

const wchar_t* const kFormClass = L"VelkoraForm";
const wchar_t* const kPanelClass = L"VelkoraPanel";
const wchar_t* const kPaintBoxClass = L"VelkoraPaintBox";

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
// The live region's id: beside the controls' ids, which count from 1.
constexpr int kAnnouncementId = 1000;

void Fill(HDC dc, const RECT& rect, TColor color) { FillRect(dc, &rect, SolidBrush(ToColorRef(color))); }

RECT ClientRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

Win32Port* PortOf(TControl& control) { return dynamic_cast<Win32Port*>(control.Port()); }

}  // namespace

void RegisterWindowClasses()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32Port::WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    // Every class paints its own background.
    windowClass.hbrBackground = nullptr;

    windowClass.lpszClassName = kFormClass;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    RegisterClassExW(&windowClass);

    windowClass.hIcon = windowClass.hIconSm = nullptr;
    windowClass.lpszClassName = kPanelClass;
    RegisterClassExW(&windowClass);
    windowClass.lpszClassName = kPaintBoxClass;
    RegisterClassExW(&windowClass);
}

// The form.

Win32FormPort::Win32FormPort(TForm& form) : Win32Port(form), form_(form)
{
    RegisterWindowClasses();
    CreateNative(kFormClass, kFormStyle, kFormExStyle, false);
    if (!Handle()) return;
    // The scale that fits the monitor the window opens on, before any
    // control is made at it.
    HMONITOR monitor = MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY);
    ApplyScale(ScaleToFit(monitor, WindowDpi(Handle()), form.ClientWidth(), form.ClientHeight(), kFormStyle,
                          kFormExStyle));
    MONITORINFO info{};
    info.cbSize = sizeof info;
    RECT window{};
    if (GetMonitorInfoW(monitor, &info) && GetWindowRect(Handle(), &window)) {
        const RECT& work = info.rcWork;
        const LONG width = window.right - window.left, height = window.bottom - window.top;
        const LONG left = work.left + std::max<LONG>(0, (work.right - work.left - width) / 2);
        const LONG top = work.top + std::max<LONG>(0, (work.bottom - work.top - height) / 2);
        SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Win32FormPort::~Win32FormPort()
{
    if (announcement_) ClearAccessibleProperties(announcement_);
}

void Win32FormPort::ApplyScale(int scale)
{
    SetDeviceScale(scale);
    SetBounds(form_.BoundsRect());
}

void Win32FormPort::SetBounds(const TRect& bounds)
{
    if (!Handle()) return;
    const SIZE size = WindowSizeFor(Scaled(static_cast<int>(bounds.Width())), Scaled(static_cast<int>(bounds.Height())),
                                    kFormStyle, kFormExStyle, WindowDpi(Handle()));
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPort::Restyle()
{
    if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32FormPort::Show()
{
    if (!Handle()) return;
    // The plot can be drawn on from now, as a control once its window is shown.
    for (TControl* control : form_.Components())
        if (auto* box = dynamic_cast<TPaintBox*>(control)) box->Shown();
    ShowWindow(Handle(), SW_SHOWDEFAULT);  // as the starting shortcut asks
    SetForegroundWindow(Handle());
    UpdateWindow(Handle());
}

void Win32FormPort::Tab(bool backwards)
{
    const HWND focus = GetFocus();
    TControl* current = nullptr;
    for (TControl* stop : form_.TabStops())
        if (Win32Port* port = PortOf(*stop); port && port->Handle() == focus) current = stop;
    if (TControl* next = form_.TabStopAfter(current, backwards); next && next->Port()) next->Port()->SetFocus();
}

void Win32FormPort::Announce(const std::string& text)
{
    if (!Handle()) return;
    if (!announcement_) {
        // A static of no size: read by assistive technology, seen by no one.
        announcement_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, Handle(),
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnnouncementId)),
                                        GetModuleHandleW(nullptr), nullptr);
        if (!announcement_) return;
        WatchForClients(announcement_);
        MakeLiveRegion(announcement_);
    }
    SetWindowTextW(announcement_, Wide(text).c_str());
    AnnounceLiveRegion(announcement_);
}

LRESULT Win32FormPort::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        Fill(reinterpret_cast<HDC>(wParam), ClientRect(Handle()), form_.Color);
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(Handle(), &paint);
        EndPaint(Handle(), &paint);
        form_.Paint();
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus)) savedFocus_ = focus;
            break;
        }
        if (HIWORD(wParam)) break;  // minimised
        // Back to the control that had the focus; the first time, the first tab stop.
        if (savedFocus_ && IsWindow(savedFocus_) && IsChild(Handle(), savedFocus_)) {
            ::SetFocus(savedFocus_);
            return 0;
        }
        if (TControl* control = form_.FirstFocus())
            if (Win32Port* first = PortOf(*control); first && first->Handle()) {
                ::SetFocus(first->Handle());
                return 0;
            }
        break;
    case WM_CLOSE:
        // The loop ends; the program then takes the window down.
        PostQuitMessage(0);
        return 0;
    case WM_SETTINGCHANGE:
        if (lParam && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) ReadDecimalSeparator();
        if (ReadHighContrast()) form_.RestyleAll();
        break;
    case WM_SYSCOLORCHANGE:
        form_.RestyleAll();
        break;
    case WM_DPICHANGED: {
        // Laid out again at the whole scale that fits the new monitor, from
        // the place Windows suggests.
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        const UINT dpi = LOWORD(wParam);
        const int scale = ScaleToFit(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), dpi, form_.ClientWidth(),
                                     form_.ClientHeight(), kFormStyle, kFormExStyle);
        const bool rescale = scale != DeviceScale();
        SetDeviceScale(scale);
        const SIZE size = WindowSizeFor(Scaled(form_.ClientWidth()), Scaled(form_.ClientHeight()), kFormStyle,
                                        kFormExStyle, dpi);
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (rescale) {
            for (TControl* control : form_.Components())
                if (Win32Port* port = PortOf(*control)) port->Rescale();
            Restyle();
        }
        return 0;
    }
    default: break;
    }
    return Win32Port::OnMessage(message, wParam, lParam);
}

// The panel.

Win32PanelPort::Win32PanelPort(TPanel& panel) : Win32Port(panel), panel_(panel)
{
    CreateNative(kPanelClass, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, false);
}

void Win32PanelPort::Restyle()
{
    Win32Port::Restyle();
    if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT Win32PanelPort::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        Fill(reinterpret_cast<HDC>(wParam), ClientRect(Handle()),
             panel_.ParentBackground() ? BackgroundOf(panel_) : panel_.Color);
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        if (panel_.BevelOuter != bvNone) {
            // One pixel of the form, light above and left, dark below and
            // right for a raised edge.
            const RECT r = ClientRect(Handle());
            const int s = DeviceScale();
            const TColor light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
            const TColor topLeft = panel_.BevelOuter == bvRaised ? light : dark;
            const TColor bottomRight = panel_.BevelOuter == bvRaised ? dark : light;
            Fill(dc, {r.left, r.top, r.right, r.top + s}, topLeft);
            Fill(dc, {r.left, r.top, r.left + s, r.bottom}, topLeft);
            Fill(dc, {r.left, r.bottom - s, r.right, r.bottom}, bottomRight);
            Fill(dc, {r.right - s, r.top, r.right, r.bottom}, bottomRight);
        }
        EndPaint(Handle(), &paint);
        return 0;
    }
    default: break;
    }
    return Win32Port::OnMessage(message, wParam, lParam);
}

// The group box.

Win32GroupBoxPort::Win32GroupBoxPort(TGroupBox& box) : Win32Port(box)
{
    CreateNative(L"BUTTON", WS_VISIBLE | WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT, true);
}

LRESULT Win32GroupBoxPort::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The box paints only its frame and caption; its inside is the colour
    // behind it, painted here, as the parent does not paint under it.
    if (message == WM_ERASEBKGND) {
        Fill(reinterpret_cast<HDC>(wParam), ClientRect(Handle()), BackgroundOf(Control()));
        return 1;
    }
    return Win32Port::OnMessage(message, wParam, lParam);
}

// The label.

Win32LabelPort::Win32LabelPort(TLabel& label) : Win32Port(label)
{
    CreateNative(L"STATIC", WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, true);
}

std::optional<TPoint> Win32LabelPort::PreferredSize() const
{
    if (!Handle()) return std::nullopt;
    const std::wstring text = Wide(control_.Caption());
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, FontFor(control_.Font, DeviceScale()));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    // In form pixels, rounded up so that nothing of the text is cut.
    const int s = DeviceScale();
    return TPoint{(extent.cx + s - 1) / s, (metrics.tmHeight + s - 1) / s};
}

// The field.

Win32EditPort::Win32EditPort(TEdit& edit) : Win32Port(edit), edit_(edit)
{
    CreateNative(L"EDIT", WS_VISIBLE | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true);
    // Text of any length, as on the other toolkits (the control stops at
    // 32767 characters otherwise).
    if (Handle()) SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    // The text the description gave, before there was a native field.
    SetText(edit.Text());
}

std::string Win32EditPort::Text() const
{
    if (!Handle()) return {};
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

// Setting the text from code runs no handler: exits fire on focus moves only.
void Win32EditPort::SetText(const std::string& text)
{
    if (Handle()) SetWindowTextW(Handle(), Wide(text).c_str());
}

LRESULT Win32EditPort::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KILLFOCUS) {
        HWND self = Handle();
        const LRESULT result = Default(message, wParam, lParam);
        // Left for another control of this window: not for another program,
        // nor for the error box.
        const HWND next = reinterpret_cast<HWND>(wParam);
        if (next && next != self && IsChild(GetAncestor(self, GA_ROOT), next) && Of(next)) edit_.DoExit();
        return result;
    }
    return Win32Port::OnMessage(message, wParam, lParam);
}

void Win32EditPort::SetRefused(const std::string& why)
{
    if (!Handle()) return;
    SetAccessibleValid(Handle(), why.empty());
    ::SetAccessibleDescription(Handle(), why);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

HBRUSH Win32EditPort::ControlColors(HDC dc)
{
    SetTextColor(dc, ToColorRef(ContrastTextColor(control_.Font.Color)));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

// The button.

Win32ButtonPort::Win32ButtonPort(TButton& button) : Win32Port(button), button_(button)
{
    CreateNative(L"BUTTON", WS_VISIBLE | BS_PUSHBUTTON, 0, true);
}

LRESULT Win32ButtonPort::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter, either one, presses the focused button; Space is the button's own.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        button_.Click();
        return 0;
    }
    return Win32Port::OnMessage(message, wParam, lParam);
}

void Win32ButtonPort::OnCommand(WORD code)
{
    if (code == BN_CLICKED) button_.Click();
}

// The plot.

Win32PaintBoxPort::Win32PaintBoxPort(TPaintBox& box) : Win32Port(box), box_(box), drawn_(CreateRectRgn(0, 0, 0, 0))
{
    CreateNative(kPaintBoxClass, WS_VISIBLE, 0, false);
    if (Handle()) SetAccessibleRole(Handle(), ROLE_SYSTEM_GRAPHIC);
}

Win32PaintBoxPort::~Win32PaintBoxPort() { DeleteObject(drawn_); }

void Win32PaintBoxPort::Invalidate(const TRect& r)
{
    if (!Handle()) return;
    const TCanvas& canvas = *box_.Canvas();
    const int s = DeviceScale();
    const RECT device{std::clamp(r.Left, 0, canvas.Width()) * s, std::clamp(r.Top, 0, canvas.Height()) * s,
                      std::clamp(r.Right, 0, canvas.Width()) * s, std::clamp(r.Bottom, 0, canvas.Height()) * s};
    if (device.right <= device.left || device.bottom <= device.top) return;
    HRGN area = CreateRectRgnIndirect(&device);
    CombineRgn(drawn_, drawn_, area, RGN_OR);
    DeleteObject(area);
    InvalidateRect(Handle(), &device, FALSE);
}

void Win32PaintBoxPort::Paint()
{
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(Handle(), update, FALSE);
    HRGN beyond = CreateRectRgn(0, 0, 0, 0);
    if (CombineRgn(beyond, update, drawn_, RGN_DIFF) != NULLREGION) box_.RepaintedBySystem();
    CombineRgn(drawn_, drawn_, update, RGN_DIFF);
    DeleteObject(beyond);
    DeleteObject(update);

    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    const TCanvas& canvas = *box_.Canvas();
    const int s = DeviceScale();
    const int width = canvas.Width(), height = canvas.Height();
    // The plot pixels the damaged device rectangle touches.
    const int left = std::clamp<int>(paint.rcPaint.left / s, 0, width);
    const int top = std::clamp<int>(paint.rcPaint.top / s, 0, height);
    const int right = std::clamp<int>((paint.rcPaint.right + s - 1) / s, 0, width);
    const int bottom = std::clamp<int>((paint.rcPaint.bottom + s - 1) / s, 0, height);
    if (right > left && bottom > top) {
        // Those rows alone, as a top-down image of the canvas's full width:
        // its 0xAARRGGBB words are Windows' 32-bit pixels.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -(bottom - top);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const uint32_t* rows = canvas.Bits() + static_cast<size_t>(top) * width;
        if (s == 1) {
            SetDIBitsToDevice(dc, left, top, right - left, bottom - top, left, 0, 0, bottom - top, rows, &info,
                              DIB_RGB_COLORS);
        } else {
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchDIBits(dc, left * s, top * s, (right - left) * s, (bottom - top) * s, left, 0, right - left,
                          bottom - top, rows, &info, DIB_RGB_COLORS, SRCCOPY);
        }
    }
    EndPaint(Handle(), &paint);
}

LRESULT Win32PaintBoxPort::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1;  // every pixel comes from the canvas
    case WM_PAINT: Paint(); return 0;
    // A button pressed over the plot keeps its moves coming while it is
    // held, off the plot too, as with the other toolkits.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: SetCapture(Handle()); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == Handle()) ReleaseCapture();
        return 0;
    case WM_MOUSEMOVE: {
        // Each device pixel belongs to the plot pixel it lies in; left of
        // and above the plot too (rounding down, not toward zero).
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        const int s = DeviceScale();
        const auto plotPixel = [s](int device) { return device >= 0 ? device / s : -((-device + s - 1) / s); };
        const int px = plotPixel(x), py = plotPixel(y);
        const bool inside = px >= 0 && py >= 0 && px < box_.Width() && py < box_.Height();
        if (inside || GetCapture() == Handle()) box_.MouseMove(0, px, py);
        return 0;
    }
    default: break;
    }
    return Win32Port::OnMessage(message, wParam, lParam);
}

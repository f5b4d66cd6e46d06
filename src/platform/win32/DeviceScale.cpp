/*
 * Works out the whole-number scale the form is shown at and the window sizes that go with it.
 * ScaleToFit measures the frame through WindowSizeFor and leaves the choice to WholeScaleToFit. It
 * stores nothing: the result counts only once passed to SetDeviceScale.
 */
#include "DeviceScale.h"

#include "ScreenScale.h"

namespace {

// At least 1, as SetDeviceScale turns zero and negatives into 1; painting code divides by it.
int g_scale = 1;

// A function of user32 that older Windows lack.
template <typename Function> Function User32Function(const char* name)
{
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

int DeviceScale() { return g_scale; }
void SetDeviceScale(int scale) { g_scale = scale > 0 ? scale : 1; }

UINT WindowDpi(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window)) return dpi;
    // Reached without the per-window function, without a window, or when the call gives 0.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi)
{
    using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    // The rectangle grows outwards from the client area, so left and top can turn negative; the
    // size is the difference of the edges.
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

int ScaleToFit(HMONITOR monitor, UINT dpi, int clientWidth, int clientHeight, DWORD style, DWORD exStyle)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return 1;
    // The frame at this dpi, in logical pixels (rounded up), as the rule
    // scales it with the window.
    const double factor = dpi / 96.0;
    const SIZE window = WindowSizeFor(clientWidth, clientHeight, style, exStyle, dpi);
    // At 144 dpi the factor is 1.5: a frame of 25 device pixels is 16.67 logical ones, and adding
    // 0.999 before truncating gives 17.
    const int frameWidth = static_cast<int>((window.cx - clientWidth) / factor + 0.999);
    const int frameHeight = static_cast<int>((window.cy - clientHeight) / factor + 0.999);
    return WholeScaleToFit({factor, clientWidth, clientHeight, frameWidth, frameHeight,
                            static_cast<int>(info.rcWork.right - info.rcWork.left),
                            static_cast<int>(info.rcWork.bottom - info.rcWork.top)});
}

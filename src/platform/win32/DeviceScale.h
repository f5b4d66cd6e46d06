#pragma once

#include "Win32Api.h"

// Device pixels per logical pixel of the form: a whole number, so that every
// plot pixel is a block of device pixels (see WholeScaleToFit).
int DeviceScale();
void SetDeviceScale(int scale);
inline int Scaled(int logical) { return logical * DeviceScale(); }

// The window's pixels per inch where Windows gives them per monitor (10,
// version 1607 on; looked up at run time so that older Windows still start
// the program), else the screen's.
UINT WindowDpi(HWND window);

// The window's size for a client area of that size, frame included, at dpi.
SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// The scale for a client area of logical size at dpi that lets the whole
// window fit the monitor's work area.
int ScaleToFit(HMONITOR monitor, UINT dpi, int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

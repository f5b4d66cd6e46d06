#pragma once

// The Windows headers as this backend uses them: the wide-character API,
// without the min/max macros that clash with the standard library.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

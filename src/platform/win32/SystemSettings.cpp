/*
 * Keeps the number format and text colours in step with the user's Windows settings; the
 * high-contrast flag is cached, so colour lookups make no system call.
 */
#include "SystemSettings.h"

#include "Contrast.h"
#include "FormatSettings.h"
#include "Win32Api.h"
#include "WideText.h"

namespace {

bool g_highContrast = false;

}  // namespace

void ReadDecimalSeparator()
{
    wchar_t symbol[LOCALE_NAME_MAX_LENGTH] = {};
    // On failure an empty symbol goes through the same rule.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, LOCALE_NAME_MAX_LENGTH) <= 0) symbol[0] = 0;
    SetDecimalSeparator(SeparatorForDecimalSymbol(Utf8(symbol).c_str()));
}

bool HighContrast() { return g_highContrast; }

bool ReadHighContrast()
{
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof settings;
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0) &&
                    (settings.dwFlags & HCF_HIGHCONTRASTON) != 0;
    // Compared with the last reading, which starts as off: a first call with high contrast on
    // reports a change.
    const bool changed = on != g_highContrast;
    g_highContrast = on;
    return changed;
}

TColor ContrastTextColor(TColor color) { return g_highContrast ? WithMoreContrast(color) : color; }

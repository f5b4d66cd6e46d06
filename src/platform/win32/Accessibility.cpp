#include "Accessibility.h"

#include <initguid.h>

#include <oleacc.h>

#include <iterator>

#include "WideText.h"

namespace {

// UI Automation's LiveSetting property, which oleacc passes on by its GUID.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
constexpr long kPolite = 1;

IAccPropServices* g_services = nullptr;
bool g_tried = false;
bool g_comStarted = false;

// Made on first use; without it (no COM, an oleacc without the service)
// the windows keep what their classes say.
IAccPropServices* Services()
{
    if (!g_tried) {
        g_tried = true;
        g_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&g_services))))
            g_services = nullptr;
    }
    return g_services;
}

void SetText(HWND window, const MSAAPROPID& property, const std::string& text)
{
    if (IAccPropServices* services = Services())
        services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, Wide(text).c_str());
}

void SetNumber(HWND window, const MSAAPROPID& property, long value)
{
    if (IAccPropServices* services = Services()) {
        VARIANT variant;
        VariantInit(&variant);
        variant.vt = VT_I4;
        variant.lVal = value;
        services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, variant);
    }
}

}  // namespace

void SetAccessibleName(HWND window, const std::string& name)
{
    SetText(window, PROPID_ACC_NAME, name);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void SetAccessibleDescription(HWND window, const std::string& description)
{
    SetText(window, PROPID_ACC_DESCRIPTION, description);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void SetAccessibleRole(HWND window, long role) { SetNumber(window, PROPID_ACC_ROLE, role); }

void MakeLiveRegion(HWND window) { SetNumber(window, kLiveSettingProperty, kPolite); }

void AnnounceLiveRegion(HWND window)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}

void ClearAccessibleProperties(HWND window)
{
    if (!g_services) return;
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE, kLiveSettingProperty};
    g_services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                               static_cast<int>(std::size(properties)));
}

void ReleaseAccessibility()
{
    if (g_services) g_services->Release();
    g_services = nullptr;
    if (g_comStarted) CoUninitialize();
    g_comStarted = false;
}

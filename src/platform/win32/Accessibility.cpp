#include "Accessibility.h"

#include <initguid.h>

#include <oleacc.h>

#include <iterator>
#include <map>
#include <optional>

#include "WideText.h"

namespace {

// UI Automation's LiveSetting property, which oleacc passes on by its GUID.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
constexpr long kPolite = 1;
// UI Automation's IsDataValidForForm: false while a field's text is refused.
DEFINE_GUID(kDataValidProperty, 0x445ac684, 0xc3fc, 0x4dd9, 0xac, 0xf8, 0x84, 0x5a, 0x57, 0x92, 0x96, 0xba);

// A function of ole32's, by its name.
template <typename Function> Function Ole32Function(HMODULE ole32, const char* name)
{
    // Through the generic function type, as GetProcAddress knows no other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(ole32, name)));
}

// What a window says beyond its class, kept until a client first asks.
struct Annotation {
    std::optional<std::string> name, description;
    std::optional<long> role, liveSetting;
    std::optional<bool> valid;
};

// COM and the annotation service are started only when an accessibility
// client first asks one of the program's windows for its object: most runs
// have none, and loading COM is a good part of the start under Wine.
class Annotations {
public:
    void Name(HWND window, const std::string& name)
    {
        pending_[window].name = name;
        if (started_) Apply(window);
    }

    void Description(HWND window, const std::string& description)
    {
        pending_[window].description = description;
        if (started_) Apply(window);
    }

    void Role(HWND window, long role)
    {
        pending_[window].role = role;
        if (started_) Apply(window);
    }

    void LiveSetting(HWND window, long setting)
    {
        pending_[window].liveSetting = setting;
        if (started_) Apply(window);
    }

    void Valid(HWND window, bool valid)
    {
        pending_[window].valid = valid;
        if (started_) Apply(window);
    }

    // A client has asked for one of the windows' objects.
    bool Started() const { return started_; }

    void Start()
    {
        if (started_) return;
        // Set before Create, so a failed start is not tried again and a request arriving during it
        // returns at once.
        started_ = true;
        services_ = Create();
        if (!services_) return;
        // Apply only reads the map, so looking each window up again does not disturb this loop.
        for (const auto& [window, annotation] : pending_) Apply(window);
    }

    void Clear(HWND window)
    {
        pending_.erase(window);
        if (!services_) return;
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE, kLiveSettingProperty,
                                   kDataValidProperty};
        services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                                  static_cast<int>(std::size(properties)));
    }

    void Release()
    {
        pending_.clear();
        // The service goes before COM is shut down, as its object lives in a library COM loaded.
        // started_ stays true, so a later Start does nothing.
        if (services_) services_->Release();
        services_ = nullptr;
        if (comStarted_) {
            using Uninitialize = void(WINAPI*)();
            if (const auto uninitialize = Ole32Function<Uninitialize>(ole32_, "CoUninitialize")) uninitialize();
        }
        comStarted_ = false;
    }

private:
    // Without the service (no COM, an oleacc without it) the windows keep
    // what their classes say.
    IAccPropServices* Create()
    {
        ole32_ = LoadLibraryW(L"ole32.dll");
        if (!ole32_) return nullptr;
        using Initialize = HRESULT(WINAPI*)(void*, DWORD);
        using CreateInstance = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
        const auto initialize = Ole32Function<Initialize>(ole32_, "CoInitializeEx");
        const auto createInstance = Ole32Function<CreateInstance>(ole32_, "CoCreateInstance");
        if (!initialize || !createInstance) return nullptr;
        // Only a successful call may be balanced by CoUninitialize. It fails if the thread already
        // runs COM in another mode, but creating the service can still work then, so the result
        // does not end the start.
        comStarted_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
        void* services = nullptr;
        if (FAILED(createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
            return nullptr;
        return static_cast<IAccPropServices*>(services);
    }

    void Apply(HWND window)
    {
        const auto it = pending_.find(window);
        if (!services_ || it == pending_.end()) return;
        const Annotation& a = it->second;
        const DWORD client = static_cast<DWORD>(OBJID_CLIENT);
        if (a.name) services_->SetHwndPropStr(window, client, CHILDID_SELF, PROPID_ACC_NAME, Wide(*a.name).c_str());
        if (a.description)
            services_->SetHwndPropStr(window, client, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                      Wide(*a.description).c_str());
        if (a.role) services_->SetHwndProp(window, client, CHILDID_SELF, PROPID_ACC_ROLE, Number(*a.role));
        if (a.liveSetting)
            services_->SetHwndProp(window, client, CHILDID_SELF, kLiveSettingProperty, Number(*a.liveSetting));
        if (a.valid) {
            VARIANT valid{};
            valid.vt = VT_BOOL;
            valid.boolVal = *a.valid ? VARIANT_TRUE : VARIANT_FALSE;
            services_->SetHwndProp(window, client, CHILDID_SELF, kDataValidProperty, valid);
        }
    }

    static VARIANT Number(long value)
    {
        VARIANT variant{};
        variant.vt = VT_I4;
        variant.lVal = value;
        return variant;
    }

    std::map<HWND, Annotation> pending_;
    bool started_ = false;
    HMODULE ole32_ = nullptr;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};

Annotations& TheAnnotations()
{
    static Annotations annotations;
    return annotations;
}

// The window procedure a watched window had before, kept in its user data.
LRESULT CALLBACK WatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Started before the message goes on, so that the annotations are in place when the original
    // procedure answers.
    if (message == WM_GETOBJECT) ClientAsksForObject();
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return original ? CallWindowProcW(original, window, message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void SetAccessibleName(HWND window, const std::string& name)
{
    // Stored before the event, so that a client reacting to it reads the new name.
    TheAnnotations().Name(window, name);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void SetAccessibleDescription(HWND window, const std::string& description)
{
    TheAnnotations().Description(window, description);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void SetAccessibleRole(HWND window, long role) { TheAnnotations().Role(window, role); }

void SetAccessibleValid(HWND window, bool valid) { TheAnnotations().Valid(window, valid); }

void MakeLiveRegion(HWND window) { TheAnnotations().LiveSetting(window, kPolite); }

namespace {

// UI Automation's notification (Windows 10 1709 on), by its name: Wine 8
// has no such function, and a program importing it would not load there.
bool RaiseNotification(HWND window, const std::wstring& text)
{
    if (!TheAnnotations().Started()) return false;  // no client has asked: nobody listens
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using Notify = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    using AllocString = BSTR(WINAPI*)(const OLECHAR*);
    using FreeString = void(WINAPI*)(BSTR);
    static const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    static const HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
    if (!core || !oleaut) return false;
    static const auto hostProvider = Ole32Function<HostProvider>(core, "UiaHostProviderFromHwnd");
    static const auto notify = Ole32Function<Notify>(core, "UiaRaiseNotificationEvent");
    static const auto allocString = Ole32Function<AllocString>(oleaut, "SysAllocString");
    static const auto freeString = Ole32Function<FreeString>(oleaut, "SysFreeString");
    if (!hostProvider || !notify || !allocString || !freeString) return false;
    IUnknown* provider = nullptr;
    if (FAILED(hostProvider(window, &provider)) || !provider) return false;
    // NotificationKind_Other, NotificationProcessing_MostRecent: a newer
    // step replaces one not yet spoken.
    constexpr int kOther = 4, kMostRecent = 3;
    const BSTR display = allocString(text.c_str());
    const BSTR activity = allocString(L"Velkora.Announcement");
    const bool raised = SUCCEEDED(notify(provider, kOther, kMostRecent, display, activity));
    freeString(display);
    freeString(activity);
    provider->Release();
    return raised;
}

}  // namespace

void AnnounceLiveRegion(HWND window)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    // One of the two, so that a screen reader that hears both says it once.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    if (!RaiseNotification(window, text))
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}

void ClientAsksForObject() { TheAnnotations().Start(); }

void WatchForClients(HWND window)
{
    // Call once per window, whose user data must be free: a second call would store
    // WatchingProcedure as its own original, and it would call itself endlessly.
    const LONG_PTR original =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProcedure));
    SetWindowLongPtrW(window, GWLP_USERDATA, original);
}

void ClearAccessibleProperties(HWND window) { TheAnnotations().Clear(window); }

void ReleaseAccessibility() { TheAnnotations().Release(); }

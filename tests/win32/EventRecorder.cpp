// An accessibility client of our own, run under the same Wine prefix as
// Velkora: a WinEvent hook that prints each event the program raises for
// assistive technology as one JSON line, with what a client reads of its
// window then: the focus, a name, description or state changed, a live
// region's change. Runs until its standard input closes.
//
// Usage: EventRecorder
//   {"event":"focus","id":3,"class":"Button","text":"Beenden","name":"Beenden","description":""}
// id: the control ID (0 for a top-level window).
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

DWORD mainThread;

std::string Utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
    return text;
}

// What an MSAA client reads of the event's object.
void ReadObject(HWND window, LONG object, LONG child, std::wstring& name, std::wstring& description, long& state)
{
    IAccessible* accessible = nullptr;
    VARIANT id{};
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                         &id)) ||
        !accessible)
        return;
    BSTR text = nullptr;
    if (SUCCEEDED(accessible->get_accName(id, &text)) && text) name = text;
    SysFreeString(text);
    text = nullptr;
    if (SUCCEEDED(accessible->get_accDescription(id, &text)) && text) description = text;
    SysFreeString(text);
    VARIANT value{};
    if (SUCCEEDED(accessible->get_accState(id, &value)) && value.vt == VT_I4) state = value.lVal;
    VariantClear(&id);
    accessible->Release();
}

const char* EventName(DWORD event)
{
    switch (event) {
        case EVENT_OBJECT_FOCUS: return "focus";
        case EVENT_OBJECT_NAMECHANGE: return "name";
        case EVENT_OBJECT_DESCRIPTIONCHANGE: return "description";
        case EVENT_OBJECT_STATECHANGE: return "state";
        case EVENT_OBJECT_VALUECHANGE: return "value";
        case EVENT_OBJECT_LIVEREGIONCHANGED: return "liveregion";
        case EVENT_SYSTEM_ALERT: return "alert";
        case EVENT_SYSTEM_DIALOGSTART: return "dialog";
        default: return nullptr;
    }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    const char* kind = EventName(event);
    if (!kind || !window) return;
    if (object != OBJID_CLIENT && object != OBJID_WINDOW) return;
    wchar_t className[64] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    std::wstring name, description;
    long state = 0;
    ReadObject(window, object, child, name, description, state);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const int id = (style & WS_CHILD) ? GetDlgCtrlID(window) : 0;
    std::printf("{\"event\":\"%s\",\"id\":%d,\"class\":%s,\"text\":%s,\"name\":%s,\"description\":%s,\"state\":%ld}\n",
                kind, id, Json(Utf8(className)).c_str(), Json(Utf8(WindowText(window))).c_str(),
                Json(Utf8(name)).c_str(), Json(Utf8(description)).c_str(), state);
    std::fflush(stdout);
}

DWORD WINAPI WatchInput(void*)
{
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
    return 0;
}

}  // namespace

int wmain()
{
    mainThread = GetCurrentThreadId();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Every process's events: Wine delivers none when one process is named.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (!hook) return 1;
    std::printf("{\"event\":\"ready\"}\n");
    std::fflush(stdout);
    CreateThread(nullptr, 0, WatchInput, nullptr, 0, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnhookWinEvent(hook);
    CoUninitialize();
    return 0;
}

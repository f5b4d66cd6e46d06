// Reads Velkora's window from outside, as a test sees it, from a console
// program run under the same Wine prefix: every control's ID (with its name),
// class, text, place and visibility, which one has the focus, the open error
// box, and the main window's client size and screen position. Can press the
// box's OK, close the box or post WM_CLOSE to the main window.
//
// Usage: WindowReader [--names NAME,NAME,...] COMMAND...
//   read       one JSON line: {"window":…,"focus":…,"controls":[…],"box":…}
//   read NAME,NAME  the same with only the controls named (quicker)
//   box-ok     presses the error box's OK button
//   box-close  closes the error box as its close button does
//   close      posts WM_CLOSE to the main window
//   serve      reads these commands from standard input, one a line, and
//              answers each with one JSON line (no Wine start per question)
// --names gives the control names in the order of their IDs, ID 1 first.
// --any-box takes a dialog box of any title as the box (an installer's
// message, which Windows Installer titles itself).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"Velkora";
constexpr wchar_t kBoxClass[] = L"#32770";
constexpr UINT kTimeoutMs = 3000;

std::vector<std::string> names;
bool anyBox = false;

std::string Utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The text through the window's own thread (WM_GETTEXT is marshalled across
// processes); a hung program gives up after kTimeoutMs instead of blocking.
// One round trip: the texts here are short.
std::string TextOf(HWND window)
{
    std::wstring text(4096, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kTimeoutMs, &copied))
        return "?timeout";
    text.resize(copied);
    return Utf8(text);
}

std::string NameOf(int id)
{
    return id >= 1 && id <= int(names.size()) ? names[id - 1] : std::string();
}

std::string RectJson(const RECT& r)
{
    std::ostringstream out;
    out << '[' << r.left << ',' << r.top << ',' << r.right - r.left << ',' << r.bottom - r.top << ']';
    return out.str();
}

// A window's rectangle in the client coordinates of relativeTo (screen
// coordinates for nullptr).
RECT RectIn(HWND window, HWND relativeTo)
{
    RECT r{};
    GetWindowRect(window, &r);
    if (relativeTo) MapWindowPoints(HWND_DESKTOP, relativeTo, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct TopLevel {
    HWND main = nullptr;
    HWND box = nullptr;
};

// The main window once shown; the box from its creation on: a modal box is
// shown only when its message loop first runs idle, and a question sent
// meanwhile is answered from inside that loop.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param)
{
    auto& found = *reinterpret_cast<TopLevel*>(param);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (anyBox && ClassOf(window) == kBoxClass && IsWindowVisible(window)) {
        if (!found.box) found.box = window;
        return TRUE;
    }
    if (std::wstring(title) != kTitle) return TRUE;
    if (ClassOf(window) == kBoxClass) {
        if (!found.box) found.box = window;
    } else if (!found.main && IsWindowVisible(window)) {
        found.main = window;
    }
    return TRUE;
}

TopLevel FindWindows()
{
    TopLevel found;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

std::vector<HWND> Descendants(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

int DpiOf(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return getDpi ? int(getDpi(window)) : 0;
}

// The focused window as a test names it: the control's name, "box/" and the
// text of a box's child, or the window class where neither fits
// ("destroyed" for a window that just went, such as the closed box's button).
std::string FocusName(HWND focus, const TopLevel& windows)
{
    if (!focus) return "null";
    if (!IsWindow(focus)) return Quoted("destroyed");
    if (windows.box && (focus == windows.box || IsChild(windows.box, focus)))
        return Quoted("box/" + (focus == windows.box ? std::string() : TextOf(focus)));
    if (windows.main && IsChild(windows.main, focus)) {
        const std::string name = NameOf(GetDlgCtrlID(focus));
        if (!name.empty()) return Quoted(name);
    }
    if (focus == windows.main) return Quoted("window");
    return Quoted("class/" + Utf8(ClassOf(focus)));
}

std::string Read(const std::vector<std::string>& only)
{
    const TopLevel windows = FindWindows();
    std::ostringstream out;
    out << "{\"window\":";
    HWND focus = nullptr;
    if (windows.main) {
        RECT client{};
        GetClientRect(windows.main, &client);
        POINT origin{0, 0};
        ClientToScreen(windows.main, &origin);
        RECT frame{};
        GetWindowRect(windows.main, &frame);
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        if (GetGUIThreadInfo(GetWindowThreadProcessId(windows.main, nullptr), &thread)) focus = thread.hwndFocus;
        out << "{\"title\":" << Quoted(TextOf(windows.main)) << ",\"class\":" << Quoted(Utf8(ClassOf(windows.main)))
            << ",\"client\":[" << client.right << ',' << client.bottom << "],\"origin\":[" << origin.x << ','
            << origin.y << "],\"frame\":" << RectJson(frame) << ",\"dpi\":" << DpiOf(windows.main)
            << ",\"active\":" << (thread.hwndActive == windows.main ? "true" : "false") << '}';
    } else {
        out << "null";
    }
    out << ",\"focus\":" << FocusName(focus, windows) << ",\"controls\":[";
    bool first = true;
    if (windows.main) {
        for (HWND child : Descendants(windows.main)) {
            const int id = GetDlgCtrlID(child);
            if (!only.empty() && std::find(only.begin(), only.end(), NameOf(id)) == only.end()) continue;
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            out << (first ? "" : ",") << "{\"id\":" << id << ",\"name\":" << Quoted(NameOf(id))
                << ",\"class\":" << Quoted(Utf8(ClassOf(child))) << ",\"text\":" << Quoted(TextOf(child))
                << ",\"rect\":" << RectJson(RectIn(child, windows.main))
                << ",\"visible\":" << (IsWindowVisible(child) ? "true" : "false")
                << ",\"enabled\":" << (IsWindowEnabled(child) ? "true" : "false")
                << ",\"tabstop\":" << ((style & WS_TABSTOP) ? "true" : "false") << '}';
            first = false;
        }
    }
    out << "],\"box\":";
    if (windows.box) {
        out << "{\"title\":" << Quoted(TextOf(windows.box)) << ",\"frame\":" << RectJson(RectIn(windows.box, nullptr))
            << ",\"visible\":" << (IsWindowVisible(windows.box) ? "true" : "false")
            << ",\"owner\":" << (GetWindow(windows.box, GW_OWNER) == windows.main && windows.main ? "\"window\"" : "null")
            << ",\"children\":[";
        first = true;
        for (HWND child : Descendants(windows.box)) {
            out << (first ? "" : ",") << "{\"id\":" << GetDlgCtrlID(child) << ",\"class\":"
                << Quoted(Utf8(ClassOf(child))) << ",\"text\":" << Quoted(TextOf(child))
                << ",\"style\":" << GetWindowLongW(child, GWL_STYLE)
                << ",\"screen\":" << RectJson(RectIn(child, nullptr)) << '}';
            first = false;
        }
        out << "]}";
    } else {
        out << "null";
    }
    out << '}';
    return out.str();
}

std::string Result(bool done, const char* why)
{
    return done ? std::string("{\"done\":true}") : std::string("{\"done\":false,\"error\":") + Quoted(why) + '}';
}

std::string Run(const std::string& command)
{
    if (command == "read") return Read({});
    if (command.rfind("read ", 0) == 0) {
        std::vector<std::string> only;
        std::istringstream list(command.substr(5));
        for (std::string name; std::getline(list, name, ',');) only.push_back(name);
        return Read(only);
    }
    const TopLevel windows = FindWindows();
    if (command == "box-ok") {
        if (!windows.box) return Result(false, "no error box");
        HWND ok = GetDlgItem(windows.box, IDOK);
        return Result(ok && PostMessageW(windows.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                         reinterpret_cast<LPARAM>(ok)), "no OK button");
    }
    if (command == "box-close") {
        if (!windows.box) return Result(false, "no error box");
        return Result(PostMessageW(windows.box, WM_SYSCOMMAND, SC_CLOSE, 0), "posting failed");
    }
    if (command == "close") {
        if (!windows.main) return Result(false, "no main window");
        return Result(PostMessageW(windows.main, WM_CLOSE, 0, 0), "posting failed");
    }
    return Result(false, "unknown command");
}

void Answer(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = Utf8(argv[i]);
        if (arg == "--names" && i + 1 < argc) {
            std::istringstream list(Utf8(argv[++i]));
            for (std::string name; std::getline(list, name, ',');) names.push_back(name);
        } else if (arg == "--any-box") {
            anyBox = true;
        } else {
            commands.push_back(arg);
        }
    }
    if (commands.empty()) {
        std::fputs("usage: WindowReader [--names NAME,...] [--any-box] read|box-ok|box-close|close|serve...\n", stderr);
        return 2;
    }
    for (const std::string& command : commands) {
        if (command != "serve") {
            Answer(Run(command));
            continue;
        }
        for (std::string line; std::getline(std::cin, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == "quit") break;
            Answer(Run(line));
        }
    }
    return 0;
}

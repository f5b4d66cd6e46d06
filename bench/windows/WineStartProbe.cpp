// Starts two Windows programs under Wine again and again, alternating, and
// measures the wall time from exec to the moment the X screen shows each
// one's drawn frame, and the processor time its process used until then
// (which other work on the machine hardly changes); prints every run and the
// medians.
// Usage: wine_start_probe RUNS VELKORA.EXE BARE.EXE   (DISPLAY and WINEPREFIX set)
//
// Each program is found by its window's name (the Win32 title); without a
// window manager its X window is exactly the client area. The screen is read
// with small images of the root window, all asked for before the first reply
// is awaited, so the watching takes little from the programs measured.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A rectangle of the client area whose every pixel must have one colour.
struct Probe {
    int x, y, width, height;
    uint32_t rgb;
};

struct Program {
    const char* exe;
    std::string title;
    std::vector<Probe> drawn;
};

xcb_connection_t* connection = nullptr;
xcb_window_t root = 0;

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The viewable top-level window of that name, if there is one now.
std::optional<xcb_window_t> FindWindow(const std::string& title)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_property_cookie_t> names;
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    for (int i = 0; i < count; ++i) {
        names.push_back(xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256));
        attributes.push_back(xcb_get_window_attributes(connection, children[i]));
    }
    std::optional<xcb_window_t> found;
    for (int i = 0; i < count; ++i) {
        xcb_get_property_reply_t* name = xcb_get_property_reply(connection, names[i], nullptr);
        xcb_get_window_attributes_reply_t* attr = xcb_get_window_attributes_reply(connection, attributes[i], nullptr);
        if (name && attr && attr->map_state == XCB_MAP_STATE_VIEWABLE &&
            std::string(static_cast<const char*>(xcb_get_property_value(name)),
                        xcb_get_property_value_length(name)) == title)
            found = children[i];
        std::free(name);
        std::free(attr);
    }
    std::free(tree);
    return found;
}

bool AllDrawn(xcb_window_t window, const std::vector<Probe>& probes)
{
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    if (!origin) return false;
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const Probe& p : probes)
        cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                        static_cast<int16_t>(origin->dst_x + p.x),
                                        static_cast<int16_t>(origin->dst_y + p.y), p.width, p.height, ~0u));
    std::free(origin);
    bool drawn = true;
    for (size_t i = 0; i < probes.size(); ++i) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookies[i], nullptr);
        if (!reply) {
            drawn = false;
            continue;
        }
        // 24-bit depth, 32 bits a pixel, least significant byte first: B, G, R, pad.
        const uint8_t* d = xcb_get_image_data(reply);
        const int length = xcb_get_image_data_length(reply);
        if (length < probes[i].width * probes[i].height * 4) drawn = false;
        for (int at = 0; drawn && at + 3 < length; at += 4)
            drawn = ((uint32_t{d[at + 2]} << 16) | (uint32_t{d[at + 1]} << 8) | d[at]) == probes[i].rgb;
        std::free(reply);
    }
    return drawn;
}

// Asks the window to close as its close box would (Wine makes it SC_CLOSE).
void Close(xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Processor time so far of all the process's threads (the kernel's own
// count, in nanoseconds, where ticks would be too coarse).
double CpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return 0;
    double nanoseconds = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double running = 0;
        if (schedstat >> running) nanoseconds += running;
    }
    closedir(dir);
    return nanoseconds / 1e6;
}

struct Sample {
    double milliseconds = -1;     // exec to drawn frame; negative: none within 30 s
    double cpuMilliseconds = 0;  // the process's processor time until then
};

// Waits up to `seconds` for the child to end; true if it did.
bool Reap(pid_t child, double seconds)
{
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (waitpid(child, nullptr, WNOHANG) == child) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

Sample Measure(const Program& program)
{
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("wine", "wine", program.exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    Sample sample;
    std::optional<xcb_window_t> window;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        if (!window) window = FindWindow(program.title);
        if (window && AllDrawn(*window, program.drawn)) {
            sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            sample.cpuMilliseconds = CpuMilliseconds(child);
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) return sample;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (window) Close(*window);
    if (!Reap(child, 10)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return sample;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: wine_start_probe RUNS VELKORA.EXE BARE.EXE\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "wine_start_probe: cannot connect to the X display\n");
        return 2;
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // The drawn plot (at 241, 0): y axis, escape circle, start point, the
    // last things its redraw puts down.
    const Program velkora{argv[2], "Velkora",
                          {{241 + 320, 100, 1, 1, 0x000000}, {241 + 64, 320, 1, 1, 0x0000FF},
                           {241 + 324, 320, 1, 1, 0xFF0000}}};
    // The white square: its first, middle and last rows whole.
    const Program bare{argv[3], "BareWindow",
                       {{241, 0, 641, 1, 0xFFFFFF}, {241, 320, 641, 1, 0xFFFFFF}, {241, 640, 641, 1, 0xFFFFFF}}};

    // One start of each first, not counted: the first start after the
    // server came up reads Wine's own files from disk.
    if (Measure(velkora).milliseconds < 0 || Measure(bare).milliseconds < 0) {
        std::fprintf(stderr, "wine_start_probe: a program showed no drawn frame within 30 s\n");
        return 1;
    }
    std::vector<double> tVelkora, tBare, cVelkora, cBare;
    for (int i = 0; i < runs; ++i) {
        const Sample a = Measure(velkora);
        const Sample b = Measure(bare);
        if (a.milliseconds < 0 || b.milliseconds < 0) {
            std::fprintf(stderr, "wine_start_probe: run %d: %s showed no drawn frame within 30 s\n", i + 1,
                         a.milliseconds < 0 ? velkora.exe : bare.exe);
            return 1;
        }
        tVelkora.push_back(a.milliseconds);
        tBare.push_back(b.milliseconds);
        cVelkora.push_back(a.cpuMilliseconds);
        cBare.push_back(b.cpuMilliseconds);
        std::printf("run %2d: velkora %7.1f ms (processor %6.1f ms)   bare window %7.1f ms (processor %6.1f ms)\n",
                    i + 1, a.milliseconds, a.cpuMilliseconds, b.milliseconds, b.cpuMilliseconds);
        std::fflush(stdout);
    }
    const double tv = Median(tVelkora), tb = Median(tBare);
    std::printf("median: velkora %.1f ms, bare window %.1f ms, ratio %.2f\n", tv, tb, tv / tb);
    const double bv = *std::min_element(tVelkora.begin(), tVelkora.end());
    const double bb = *std::min_element(tBare.begin(), tBare.end());
    std::printf("fastest: velkora %.1f ms, bare window %.1f ms, ratio %.2f\n", bv, bb, bv / bb);
    const double pv = Median(cVelkora), pb = Median(cBare);
    std::printf("processor: velkora %.1f ms, bare window %.1f ms, ratio %.2f\n", pv, pb, pv / pb);
    return 0;
}

// Starts a program on the X display again and again and measures the wall
// time from exec to the moment the screen shows its first drawn frame, and
// the process's peak resident memory (VmHWM) once that frame is up.
// Usage: startup_probe RUNS VELKORA MINIMAL   (DISPLAY must name an X server)
//
// The screen is watched with the lightest request there is (1x1 images of the
// root window, all sent before the first reply is awaited), so the watching
// takes little from the X server and the CPUs the measured program needs.
#include <QCoreApplication>
#include <QPoint>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Probe {
    QPoint at;
    uint32_t rgb;
};

struct Screen {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    int width = 0;
    int height = 0;
};
Screen screen;

struct Sample {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

long PeakKilobytes(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

bool AllShown(const std::vector<Probe>& probes)
{
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const auto& p : probes)
        cookies.push_back(xcb_get_image(screen.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root,
                                        static_cast<int16_t>(p.at.x()), static_cast<int16_t>(p.at.y()), 1, 1,
                                        ~0u));
    bool shown = true;
    for (size_t i = 0; i < probes.size(); ++i) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(screen.connection, cookies[i], nullptr);
        if (!reply) return false;
        // 24-bit depth, 32 bits per pixel, least significant byte first: B, G, R, pad.
        const uint8_t* d = xcb_get_image_data(reply);
        const uint32_t rgb = xcb_get_image_data_length(reply) >= 3 ? (uint32_t{d[2]} << 16) | (uint32_t{d[1]} << 8) | d[0]
                                                                    : 0xFFFFFFFFu;
        shown = shown && rgb == probes[i].rgb;
        std::free(reply);
    }
    return shown;
}

Sample Measure(const QString& program, const std::vector<Probe>& probes, const QStringList& args = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    const auto start = std::chrono::steady_clock::now();
    process.start(program, args);
    process.waitForStarted(10000);
    Sample sample;
    for (int i = 0; i < 20000; ++i) {
        if (AllShown(probes)) break;
        QThread::usleep(500);
    }
    sample.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    QThread::msleep(300);  // let the first frame settle before reading the peak
    sample.peakKilobytes = PeakKilobytes(process.processId());
    process.terminate();
    process.waitForFinished(5000);
    // Wait until the window is gone before the next run.
    for (int i = 0; i < 2000 && AllShown(probes); ++i) QThread::msleep(1);
    return sample;
}

template <typename T>
T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_probe RUNS VELKORA MINIMAL\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    screen.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(screen.connection)) {
        std::fprintf(stderr, "startup_probe: cannot connect to the X display\n");
        return 2;
    }
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(screen.connection)).data;
    screen.root = root->root;
    screen.width = root->width_in_pixels;
    screen.height = root->height_in_pixels;
    const QPoint client((screen.width - 884) / 2, (screen.height - 642) / 2);
    const QPoint plot = client + QPoint(241, 0);
    // The drawn plot: y axis, escape circle, start point.
    const std::vector<Probe> velkora{{plot + QPoint(320, 100), 0x000000},
                                     {plot + QPoint(64, 320), 0x0000FF},
                                     {plot + QPoint(324, 320), 0xFF0000}};
    const std::vector<Probe> minimal{{client + QPoint(441, 320), 0xFF0000}};

    std::vector<double> tVelkora, tMinimal, tText;
    std::vector<long> mVelkora, mMinimal, mText;
    for (int i = 0; i < runs; ++i) {
        const Sample a = Measure(argv[2], velkora);
        const Sample b = Measure(argv[3], minimal);
        const Sample c = Measure(argv[3], minimal, {"--text"});
        tVelkora.push_back(a.milliseconds);
        mVelkora.push_back(a.peakKilobytes);
        tMinimal.push_back(b.milliseconds);
        mMinimal.push_back(b.peakKilobytes);
        tText.push_back(c.milliseconds);
        mText.push_back(c.peakKilobytes);
        std::printf("run %2d: velkora %7.1f ms %6ld kB   minimal window %7.1f ms %6ld kB   with one word %7.1f ms "
                    "%6ld kB\n",
                    i + 1, a.milliseconds, a.peakKilobytes, b.milliseconds, b.peakKilobytes, c.milliseconds,
                    c.peakKilobytes);
    }
    const double tv = Median(tVelkora), tm = Median(tMinimal);
    const long mv = Median(mVelkora), mm = Median(mMinimal);
    std::printf("median time to the drawn plot: %.1f ms; minimal window's first frame: %.1f ms; ratio %.3f\n", tv, tm,
                tv / tm);
    std::printf("median peak resident memory: %ld kB vs %ld kB; difference %+.2f MB\n", mv, mm, (mv - mm) / 1024.0);
    const double tt = Median(tText);
    const long mt = Median(mText);
    std::printf("for reference, the minimal window writing one word: %.1f ms (velkora / it: %.3f), %ld kB "
                "(velkora %+.2f MB)\n",
                tt, tv / tt, mt, (mv - mt) / 1024.0);
    return 0;
}

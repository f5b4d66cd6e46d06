// Starts a program on the X display again and again and measures the wall
// time from exec to the moment the screen shows its first drawn frame, and
// the process's peak resident memory (VmHWM) once that frame is up.
// Usage: startup_probe RUNS VELKORA MINIMAL   (DISPLAY must name an X server)
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Probe {
    QPoint at;
    QRgb color;
};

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
    QScreen* screen = QGuiApplication::primaryScreen();
    for (const auto& p : probes) {
        const QImage pixel = screen->grabWindow(0, p.at.x(), p.at.y(), 1, 1).toImage();
        if ((pixel.pixel(0, 0) & 0xFFFFFF) != (p.color & 0xFFFFFF)) return false;
    }
    return true;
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
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_probe RUNS VELKORA MINIMAL\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint client((desktop.width() - 884) / 2, (desktop.height() - 642) / 2);
    const QPoint plot = client + QPoint(241, 0);
    // The drawn plot: y axis, escape circle, start point.
    const std::vector<Probe> velkora{{plot + QPoint(320, 100), qRgb(0, 0, 0)},
                                     {plot + QPoint(64, 320), qRgb(0, 0, 255)},
                                     {plot + QPoint(324, 320), qRgb(255, 0, 0)}};
    const std::vector<Probe> minimal{{client + QPoint(441, 320), qRgb(255, 0, 0)}};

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

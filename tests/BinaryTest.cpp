// Starts the real program on a virtual X server, looks at the screen, clicks
// like a person would, and checks the exit code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <utility>
#include <vector>
#include <poll.h>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Room for the window at three times its size.
constexpr int kScreenWidth = 2800, kScreenHeight = 2100;

// A virtual X server of its own screen size, started as every one here is
// (scripts/xvfb-server): it prints its display number once it accepts
// connections.
class XServer {
public:
    XServer(int width, int height)
    {
        int ready[2];
        if (pipe(ready) != 0) return;
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a crashed test
            close(ready[0]);
            dup2(ready[1], STDOUT_FILENO);
            close(ready[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execl(VELKORA_SOURCE "/scripts/xvfb-server", "xvfb-server", screen.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        // Up to 30 s on a busy machine; a server that fails closes the pipe.
        while (poll(&wait, 1, 30000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (pid > 0) pid_ = pid;
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    ~XServer()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return !display_.empty(); }
    QString Display() const { return QString::fromStdString(display_); }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// The server of most tests, whose screen the test process itself grabs.
XServer* g_server = nullptr;

// Runs a command to its end on the given display (default: the main one).
QString RunOn(const QString& display, const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!display.isEmpty()) env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The desktop's scale, as desktops set it: Xft.dpi in the X resources.
void SetDesktopDpi(const QString& display, int dpi)
{
    RunOn(display, "xrdb", {"-nocpp", "-merge", "-"}, QString("Xft.dpi: %1\n").arg(dpi).toUtf8());
}

QString Xdotool(const QStringList& args) { return RunOn({}, "xdotool", args); }

QString Xprop(const QStringList& args) { return RunOn({}, "xprop", args); }

// Puts the main display's desktop scale back to 1 for the tests after, however
// the test that changed it ends.
struct DesktopScaleReset {
    ~DesktopScaleReset() { Xprop({"-root", "-remove", "RESOURCE_MANAGER"}); }
};

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32); }

QColor At(const QImage& image, QPoint origin, int x, int y) { return QColor(image.pixel(origin.x() + x, origin.y() + y)); }

// The plot is drawn once the axes cross at its centre and the circle shows.
// (At a scale factor, each plot pixel is a block of scale x scale device pixels.)
bool PlotShown(const QImage& screen, QPoint client, int scale = 1)
{
    auto at = [&](int x, int y) { return QColor(screen.pixel(client.x() + (241 + x) * scale, client.y() + y * scale)); };
    return at(320, 100) == QColor(Qt::black) && at(64, 320) == QColor(0, 0, 255) && at(324, 320) == QColor(255, 0, 0);
}

// Starts a command on a virtual display (default: the main one) with the
// German decimal comma and any further VARIABLE=value settings.
void StartOnDisplay(QProcess& process, const QString& program, const QStringList& args, QString display = {},
                    const QStringList& settings = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) display = g_server->Display();
    env.insert("DISPLAY", display);
    for (const QString& setting : settings) env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LC_ALL", "de_DE.UTF-8");
    process.setProcessEnvironment(env);
    process.start(program, args);
}

// The program's window, once it is shown; empty after the given time.
QString WaitForWindow(int milliseconds, const QString& display = {})
{
    QString window;
    for (int waited = 0; waited < milliseconds && window.isEmpty(); waited += 50) {
        window = RunOn(display, "xdotool", {"search", "--onlyvisible", "--name", "^Velkora$"}).section('\n', 0, 0);
        if (window.isEmpty()) QThread::msleep(50);
    }
    return window;
}

// Top-left of the window's client area on the screen (no window manager).
QPoint ClientOrigin(const QString& window)
{
    const QString shell = Xdotool({"getwindowgeometry", "--shell", window});
    return QPoint(shell.section("X=", 1).section('\n', 0, 0).toInt(), shell.section("Y=", 1).section('\n', 0, 0).toInt());
}

// Polls the condition every 50 ms until it holds or the time is up.
bool WaitUntil(int milliseconds, const std::function<bool()>& condition)
{
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

// Waits for the drawn plot; returns the last screen seen.
bool WaitForPlot(const QString& window, int milliseconds, QPoint& client, QImage& screen)
{
    for (int waited = 0; waited < milliseconds; waited += 50) {
        client = ClientOrigin(window);
        screen = Screen();
        if (PlotShown(screen, client)) return true;
        QThread::msleep(50);
    }
    return false;
}

constexpr const char* kCrossBuild =
    "the program is built for another machine and runs only under an emulator; the real-program tests need it native";

TEST(Binary, StartsDrawsStepsAndEnds)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    QProcess program;
    StartOnDisplay(program, VELKORA_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString window = WaitForWindow(10000);
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";

    QPoint client;
    QImage screen;
    const bool shown = WaitForPlot(window, 10000, client, screen);
    QDir().mkpath(VELKORA_ARTIFACTS);
    screen.save(VELKORA_ARTIFACTS "/binary-start.png");
    ASSERT_TRUE(shown) << "plot not drawn";
    // Centred on the desktop.
    EXPECT_EQ(client, QPoint((kScreenWidth - 884) / 2, (kScreenHeight - 642) / 2));
    // Tied to its desktop entry: the class its StartupWMClass names, and the
    // entry's icon at the usual sizes.
    const QString properties = Xprop({"-id", window, "WM_CLASS", "_NET_WM_ICON"});
    EXPECT_TRUE(properties.contains("WM_CLASS(STRING) = \"velkora\", \"Velkora\"")) << properties.left(400).toStdString();
    QFile entry(VELKORA_SOURCE "/resources/desktop/org.velkora.Velkora.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("\nStartupWMClass=Velkora\n"));
    for (const char* size : {"16 x 16", "24 x 24", "32 x 32", "48 x 48", "64 x 64"})
        EXPECT_TRUE(properties.contains(QString("Icon (%1)").arg(size))) << size;
    EXPECT_EQ(At(screen, client, 120, 150), QColor(219, 233, 249));
    EXPECT_EQ(At(screen, client, 241 + 320, 320 - 200), QColor(Qt::black));
    EXPECT_EQ(At(screen, client, 241 + 100, 320), QColor(Qt::black));
    // The group frames are drawn (a faint line under the caption round a
    // slightly darker inside) without reading any image file: no image format
    // plugin is loaded for the first frame.
    const QColor panel(219, 233, 249), line = At(screen, client, 108, 26), inside = At(screen, client, 200, 40);
    EXPECT_LT(line.lightness(), inside.lightness());
    EXPECT_LT(inside.lightness(), panel.lightness());
    QFile maps(QString("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/imageformats/"));

    // One step: z = c = -0,3 + 0,7i, a red marker at (282, 230).
    Xdotool({"mousemove", "--window", window, "64", "384", "click", "1"});
    bool stepped = false;
    for (int i = 0; i < 100 && !stepped; ++i) {
        screen = Screen();
        stepped = At(screen, client, 241 + 282, 230) == QColor(255, 0, 0) &&
                  At(screen, client, 241 + 284, 230) == QColor(255, 0, 0);
        if (!stepped) QThread::msleep(50);
    }
    screen.save(VELKORA_ARTIFACTS "/binary-step.png");
    EXPECT_TRUE(stepped) << "no marker after the step";

    // A start value beyond the plot's pixel range: the plane is redrawn, then
    // the error box comes up; Enter closes it and the program goes on.
    Xdotool({"mousemove", "--window", window, "144", "200", "click", "1"});
    Xdotool({"key", "ctrl+a"});
    Xdotool({"type", "--", "1E20"});
    Xdotool({"key", "Tab"});
    QStringList windows;
    for (int i = 0; i < 100 && windows.size() < 2; ++i) {
        windows = Xdotool({"search", "--onlyvisible", "--name", "^Velkora$"}).split('\n', Qt::SkipEmptyParts);
        if (windows.size() < 2) QThread::msleep(50);
    }
    EXPECT_EQ(windows.size(), 2) << "no error box";
    // The box's window is mapped before it or the plane behind it is
    // painted (a capture then showed neither): the plane is waited for.
    bool redrawn = false;
    for (int i = 0; i < 100 && !redrawn; ++i) {
        screen = Screen();
        redrawn = At(screen, client, 241 + 282, 230) != QColor(255, 0, 0) &&
                  At(screen, client, 241 + 576, 320) == QColor(0, 0, 255);
        if (!redrawn) QThread::msleep(50);
    }
    screen.save(VELKORA_ARTIFACTS "/binary-error-box.png");
    EXPECT_TRUE(redrawn) << "plane not redrawn";
    Xdotool({"key", "Return"});
    for (int i = 0; i < 100 && windows.size() > 1; ++i) {
        windows = Xdotool({"search", "--onlyvisible", "--name", "^Velkora$"}).split('\n', Qt::SkipEmptyParts);
        if (windows.size() > 1) QThread::msleep(50);
    }
    EXPECT_EQ(windows.size(), 1) << "the error box did not close";
    // Where the box lay, the plot shows again what was drawn there.
    bool repainted = false;
    for (int i = 0; i < 100 && !repainted; ++i) {
        screen = Screen();
        repainted = At(screen, client, 241 + 64, 320) == QColor(0, 0, 255);
        if (!repainted) QThread::msleep(50);
    }
    EXPECT_TRUE(repainted);

    // The window is active again: Beenden takes the focus from the field,
    // whose exit redraws the plane from the start still out of range and
    // brings the box once more; closed, the next click on Beenden ends it.
    Xdotool({"mousemove", "--window", window, "112", "556", "click", "1"});
    for (int i = 0; i < 100 && windows.size() < 2; ++i) {
        windows = Xdotool({"search", "--onlyvisible", "--name", "^Velkora$"}).split('\n', Qt::SkipEmptyParts);
        if (windows.size() < 2) QThread::msleep(50);
    }
    EXPECT_EQ(windows.size(), 2) << "no error box on leaving the field";
    Xdotool({"key", "Return"});
    for (int i = 0; i < 100 && windows.size() > 1; ++i) {
        windows = Xdotool({"search", "--onlyvisible", "--name", "^Velkora$"}).split('\n', Qt::SkipEmptyParts);
        if (windows.size() > 1) QThread::msleep(50);
    }
    Xdotool({"mousemove", "--window", window, "112", "556", "click", "1"});
    ASSERT_TRUE(program.waitForFinished(10000)) << "Beenden did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

// A desktop scale of 1.25 draws the window at 1x and 1.5 at 2x: every plot
// pixel a whole block of device pixels, so the grid lines are evenly spaced.
TEST(Binary, ScaleFactorsRoundToWholePixels)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    struct Case {
        int dpi, scale;
    };
    const DesktopScaleReset resetScale;
    for (const Case c : {Case{120, 1}, Case{144, 2}}) {
        // The desktop's scale, as the toolkit reads it from the X resources.
        const QString resources = QString("Xft.dpi:\t%1\n").arg(c.dpi);
        Xprop({"-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", resources});
        QProcess program;
        StartOnDisplay(program, VELKORA_BINARY, {});
        ASSERT_TRUE(program.waitForStarted(10000));
        const QString window = WaitForWindow(10000);
        ASSERT_FALSE(window.isEmpty()) << c.dpi << " dpi: no window";
        const QString shell = Xdotool({"getwindowgeometry", "--shell", window});
        const int width = shell.section("WIDTH=", 1).section('\n', 0, 0).toInt();
        const int height = shell.section("HEIGHT=", 1).section('\n', 0, 0).toInt();
        EXPECT_EQ(width, 884 * c.scale) << c.dpi << " dpi";
        EXPECT_EQ(height, 642 * c.scale) << c.dpi << " dpi";
        // Along the plot's top row: the silver grid lines are scale device
        // pixels wide and evenly spaced, as every plot pixel is a whole block.
        QPoint client;
        QImage screen;
        const bool drawn = WaitUntil(10000, [&] {
            client = ClientOrigin(window);
            screen = Screen();
            return PlotShown(screen, client, c.scale);
        });
        screen.copy(QRect(client, QSize(width, height))).save(QString(VELKORA_ARTIFACTS "/binary-%1dpi.png").arg(c.dpi));
        EXPECT_TRUE(drawn) << c.dpi << " dpi: plot not drawn";
        std::vector<int> runs;  // lengths of the silver runs in the row
        int run = 0;
        for (int x = 0; x < 641 * c.scale; ++x) {
            const bool silver = QColor(screen.pixel(client.x() + 241 * c.scale + x, client.y() + 2 * c.scale)) == QColor(192, 192, 192);
            if (silver) ++run;
            else if (run > 0) runs.push_back(std::exchange(run, 0));
        }
        ASSERT_GE(runs.size(), 20u) << c.dpi << " dpi";
        for (const int length : runs) EXPECT_EQ(length, c.scale) << c.dpi << " dpi";
        Xdotool({"mousemove", "--window", window, QString::number(112 * c.scale), QString::number(556 * c.scale), "click", "1"});
        EXPECT_TRUE(program.waitForFinished(10000)) << c.dpi << " dpi: Beenden did not end the program";
    }
}

// The scale is the desktop's rounded to a whole number, lowered until the
// window fits the screen: at 150 % on a 1920 x 1080 screen the doubled window
// would reach 204 rows below it. Forced factors follow the same rule.
TEST(Binary, WindowFitsTheScreenAtAWholeScale)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    struct Case {
        int width, height, dpi;
        QStringList settings;
        int scale;
    };
    const Case cases[] = {
        {1920, 1080, 144, {}, 1},
        {2560, 1600, 144, {}, 2},
        {3840, 2160, 192, {}, 2},
        {1366, 768, 96, {}, 1},
        {1920, 1080, 96, {"QT_SCALE_FACTOR=1.5"}, 1},
        {2560, 1600, 96, {"QT_SCALE_FACTOR=1.5"}, 2},
        {2560, 1600, 96, {"QT_SCREEN_SCALE_FACTORS=1.5"}, 2},
        {1920, 1080, 192, {"QT_SCALE_FACTOR=0.75"}, 1},
    };
    for (const Case& c : cases) {
        const QString name = QString("%1 x %2 at %3 dpi %4").arg(c.width).arg(c.height).arg(c.dpi).arg(c.settings.join(' '));
        SCOPED_TRACE(name.toStdString());
        XServer server(c.width, c.height);
        ASSERT_TRUE(server.Running());
        SetDesktopDpi(server.Display(), c.dpi);
        QProcess program;
        StartOnDisplay(program, VELKORA_BINARY, {}, server.Display(), c.settings);
        ASSERT_TRUE(program.waitForStarted(10000));
        const QString window = WaitForWindow(10000, server.Display());
        ASSERT_FALSE(window.isEmpty()) << "no window";
        const QString shell = RunOn(server.Display(), "xdotool", {"getwindowgeometry", "--shell", window});
        auto field = [&](const char* key) { return shell.section(key, 1).section('\n', 0, 0).toInt(); };
        EXPECT_EQ(field("WIDTH="), 884 * c.scale);
        EXPECT_EQ(field("HEIGHT="), 642 * c.scale);
        EXPECT_GE(field("X="), 0);
        EXPECT_GE(field("Y="), 0);
        EXPECT_LE(field("X=") + field("WIDTH="), c.width);
        EXPECT_LE(field("Y=") + field("HEIGHT="), c.height);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        EXPECT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
}

// At a whole scale s every plot pixel is an s x s block of device pixels, and
// the readout of each of them is that plot pixel's: the pointer is put on
// every device pixel of a few blocks through the window system, and the
// panel's picture (where the readout is written) compared.
TEST(Binary, MouseReadoutOnEveryDevicePixelOfAPlotPixel)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    struct Case {
        int dpi;
        QStringList settings;
        int scale;
    };
    const DesktopScaleReset resetScale;
    for (const Case& c : {Case{192, {}, 2}, Case{96, {"QT_SCALE_FACTOR=2"}, 2}, Case{288, {}, 3}}) {
        SCOPED_TRACE(QString("%1 dpi %2").arg(c.dpi).arg(c.settings.join(' ')).toStdString());
        Xprop({"-root", "-remove", "RESOURCE_MANAGER"});
        SetDesktopDpi({}, c.dpi);
        QProcess program;
        StartOnDisplay(program, VELKORA_BINARY, {}, {}, c.settings);
        ASSERT_TRUE(program.waitForStarted(10000));
        const QString window = WaitForWindow(10000);
        ASSERT_FALSE(window.isEmpty()) << "no window";
        QPoint client;
        QImage screen;
        ASSERT_TRUE(WaitUntil(10000, [&] {
            client = ClientOrigin(window);
            screen = Screen();
            return PlotShown(screen, client, c.scale);
        })) << "plot not drawn";
        const int s = c.scale;
        // The panel's rows around the readout, "Mausposition" at first.
        const QRect readout(client + QPoint(0, 460 * s), QSize(241 * s, 40 * s));
        auto grab = [&] {
            return QGuiApplication::primaryScreen()->grabWindow(0, readout.x(), readout.y(), readout.width(), readout.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // Puts the pointer on a device pixel of the plot and returns the
        // panel once it differs from `before` and holds still.
        auto readAt = [&](int deviceX, int deviceY, const QImage& before) {
            const QPoint at = client + QPoint(241 * s + deviceX, deviceY);
            Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
            QImage now = grab(), last;
            WaitUntil(5000, [&] {
                last = std::exchange(now, grab());
                return now != before && now == last;
            });
            return now;
        };
        struct Block {
            int x, y;
        };
        for (const Block b : {Block{0, 0}, Block{100, 100}, Block{320, 321}, Block{640, 640}}) {
            SCOPED_TRACE(QString("plot pixel (%1, %2)").arg(b.x).arg(b.y).toStdString());
            // A neighbouring block whose readout differs, visited between the
            // device pixels so that each reading is a fresh one.
            const Block other = b.x < 640 ? Block{b.x + 1, b.y + 1} : Block{b.x - 1, b.y - 1};
            const QImage start = grab();
            const QImage otherReadout = readAt(other.x * s, other.y * s, start);
            const QImage readout = readAt(b.x * s, b.y * s, otherReadout);
            ASSERT_NE(readout, otherReadout) << "the readout did not change between neighbouring plot pixels";
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    EXPECT_EQ(readAt(other.x * s, other.y * s, readout), otherReadout);
                    const QImage seen = readAt(b.x * s + dx, b.y * s + dy, otherReadout);
                    if (seen != readout)
                        seen.save(QString(VELKORA_ARTIFACTS "/readout-%1x-%2-%3-%4-%5.png").arg(s).arg(b.x).arg(b.y).arg(dx).arg(dy));
                    EXPECT_EQ(seen, readout) << "device pixel (+" << dx << ", +" << dy << ") reads another plot pixel";
                }
        }
        // The panel's device pixels beside the plot's first column, which
        // round onto it, are not over the plot: the readout stays.
        const QImage inside = readAt(5 * s, 5 * s, grab());
        for (int dx = 1; dx < s; ++dx) {
            const QPoint at = client + QPoint(241 * s - dx, 5 * s);
            Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
            QThread::msleep(300);
            EXPECT_EQ(grab(), inside) << "the panel's device pixel " << dx << " left of the plot reads a plot pixel";
        }
        Xdotool({"mousemove", "--window", window, QString::number(112 * s), QString::number(556 * s), "click", "1"});
        EXPECT_TRUE(program.waitForFinished(10000)) << "Beenden did not end the program";
    }
}

// The plot as the program draws it at 1x on X11, for comparisons.
QImage X11Plot(const QStringList& settings = {})
{
    QProcess program;
    StartOnDisplay(program, VELKORA_BINARY, {}, {}, settings);
    if (!program.waitForStarted(10000)) return {};
    const QString window = WaitForWindow(10000);
    QPoint client;
    QImage screen;
    const bool shown = WaitForPlot(window, 10000, client, screen);
    Xdotool({"mousemove", "--window", window, "112", "556", "click", "1"});
    program.waitForFinished(10000);
    return shown ? screen.copy(QRect(client + QPoint(241, 0), QSize(641, 641))) : QImage();
}

// The plot's letters come from the program's own font files: with every font
// of the machine hidden from the font lookup (a configuration without font
// folders), the plot is the same to the pixel, labels and titles included.
TEST(Binary, PlotTheSameWithTheMachinesFontsHidden)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath("fonts.conf");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + folder.filePath("cache") +
                "</cachedir></fontconfig>\n").toUtf8());
    file.close();
    QProcess list;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", config);
    list.setProcessEnvironment(env);
    list.start("fc-list", {});
    ASSERT_TRUE(list.waitForFinished(10000));
    ASSERT_EQ(list.readAllStandardOutput(), QByteArray()) << "the configuration still shows fonts";

    const QImage withFonts = X11Plot();
    const QImage withoutFonts = X11Plot({"FONTCONFIG_FILE=" + config});
    ASSERT_FALSE(withFonts.isNull());
    ASSERT_FALSE(withoutFonts.isNull()) << "no plot without the machine's fonts";
    // The tick label "2,4" left of the vertical axis holds black glyph pixels.
    int dark = 0;
    for (int y = 25; y < 50; ++y)
        for (int x = 290; x < 318; ++x) dark += withoutFonts.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(dark, 10) << "no letters drawn without the machine's fonts";
    int differing = 0;
    for (int y = 0; y < 641; ++y)
        for (int x = 0; x < 641; ++x) differing += withFonts.pixel(x, y) != withoutFonts.pixel(x, y);
    EXPECT_EQ(differing, 0) << "plot pixels differ when the machine's fonts are hidden";
    withoutFonts.save(VELKORA_ARTIFACTS "/plot-without-system-fonts.png");
}

// Pixels of the given colour in the window's left part, beside the plot
// (the plot's own markers are red too).
int PixelsBesideThePlot(const QImage& screen, QPoint client, QColor colour)
{
    int count = 0;
    for (int y = 0; y < 642; ++y)
        for (int x = 0; x < 241; ++x) count += At(screen, client, x, y) == colour;
    return count;
}

// A stand-in for the desktop's settings portal on a private session bus: it
// answers Read for the settings it holds, as the real one does (the value in
// one variant more than declared; NotFound for the others), and announces
// changes.
class FakeSettingsPortal : public QDBusVirtualObject {
public:
    FakeSettingsPortal()
    {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!daemon_.waitForStarted(10000) || !daemon_.waitForReadyRead(10000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        bus_ = QDBusConnection::connectToBus(address_, kConnection);
        running_ = bus_.isConnected() && bus_.registerService(kService) && bus_.registerVirtualObject(kPath, this);
    }
    ~FakeSettingsPortal() override
    {
        bus_.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(kConnection);
        daemon_.kill();
        daemon_.waitForFinished(10000);
    }

    bool Running() const { return running_; }
    QString Address() const { return address_; }

    void Set(const QString& group, const QString& key, const QVariant& value) { values_[group + ' ' + key] = value; }
    void Change(const QString& group, const QString& key, const QVariant& value)
    {
        Set(group, key, value);
        QDBusMessage changed = QDBusMessage::createSignal(kPath, kInterface, "SettingChanged");
        changed << group << key << QVariant::fromValue(QDBusVariant(value));
        bus_.send(changed);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != kInterface || message.member() != "Read") return false;
        const QString name = message.arguments().value(0).toString() + ' ' + message.arguments().value(1).toString();
        if (!values_.contains(name))
            connection.send(message.createErrorReply("org.freedesktop.portal.Error.NotFound", "no such setting"));
        else
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(values_[name]))))));
        return true;
    }

private:
    static constexpr const char* kConnection = "fake-portal";
    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kInterface = "org.freedesktop.portal.Settings";
    QProcess daemon_;
    QString address_;
    QDBusConnection bus_{QString()};
    QMap<QString, QVariant> values_;
    bool running_ = false;
};

// Polls with the test's own events handled (the fake portal answers in them).
bool WaitHandlingEvents(int milliseconds, const std::function<bool()>& condition)
{
    for (int waited = 0; waited < milliseconds; waited += 20) {
        QCoreApplication::processEvents();
        if (condition()) return true;
        QThread::msleep(20);
    }
    return condition();
}

// Where the desktop asks for more contrast, the red texts turn dark red:
// GNOME's high-contrast switch as its portal passes it on (Debian 12's portal
// knows no contrast preference of its own), at start and when it changes,
// and the portal's own contrast preference.
TEST(Binary, DarkRedTextsWhereTheDesktopAsksForMoreContrast)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    FakeSettingsPortal portal;
    ASSERT_TRUE(portal.Running()) << "no private session bus with the stand-in portal";
    const QString gnome = "org.gnome.desktop.a11y.interface", appearance = "org.freedesktop.appearance";
    portal.Set(gnome, "high-contrast", true);

    QProcess program;
    StartOnDisplay(program, VELKORA_BINARY, {}, {}, {"DBUS_SESSION_BUS_ADDRESS=" + portal.Address()});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString window = WaitForWindow(10000);
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";
    QPoint client;
    QImage screen;
    ASSERT_TRUE(WaitForPlot(window, 10000, client, screen)) << "plot not drawn";
    const QColor red(255, 0, 0), darkRed(0xA0, 0, 0);
    auto texts = [&](const QColor& shown, const QColor& gone) {
        return WaitHandlingEvents(5000, [&] {
            screen = Screen();
            return PixelsBesideThePlot(screen, client, shown) > 50 && PixelsBesideThePlot(screen, client, gone) == 0;
        });
    };
    EXPECT_TRUE(texts(darkRed, red)) << "the texts are not dark red with the switch on at start";
    screen.save(VELKORA_ARTIFACTS "/binary-more-contrast.png");

    portal.Change(gnome, "high-contrast", false);
    EXPECT_TRUE(texts(red, darkRed)) << "the texts did not turn red again when the switch went off";
    portal.Change(appearance, "contrast", QVariant::fromValue(1u));
    EXPECT_TRUE(texts(darkRed, red)) << "the portal's own contrast preference was not followed";

    Xdotool({"mousemove", "--window", window, "112", "556", "click", "1"});
    EXPECT_TRUE(program.waitForFinished(10000));
}

// A headless Wayland compositor with an output of the given size in its own
// logical units and a whole output scale (the device pixels are size x scale).
class HeadlessWeston {
public:
    HeadlessWeston(int width, int height, int scale)
    {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_RUNTIME_DIR", runtime_.path());
        env_.remove("DISPLAY");
        weston_.setProcessEnvironment(env_);
        weston_.setWorkingDirectory(runtime_.path());
        // --debug allows the screenshot protocol.
        weston_.start("weston", {"--backend=headless-backend.so", "--socket=velkora", QString("--width=%1").arg(width),
                                 QString("--height=%1").arg(height), QString("--scale=%1").arg(scale), "--use-pixman",
                                 "--idle-time=0", "--debug"});
        running_ = weston_.waitForStarted(10000) &&
                   WaitUntil(20000, [&] { return QFile::exists(runtime_.filePath("velkora")); });
        env_.insert("WAYLAND_DISPLAY", "velkora");
        env_.insert("QT_QPA_PLATFORM", "wayland");
        env_.insert("LC_ALL", "de_DE.UTF-8");
        // The Wayland client libraries keep a few small allocations to the
        // end, which a sanitized build reports as leaks at exit; the leak
        // checks are the other tests' (and valgrind's) business.
        env_.insert("ASAN_OPTIONS", "detect_leaks=0");
    }
    ~HeadlessWeston()
    {
        weston_.terminate();
        weston_.waitForFinished(10000);
    }

    bool Running() const { return running_; }
    // The environment of a client of this compositor.
    QProcessEnvironment Environment() const { return env_; }

    QImage Screenshot()
    {
        QProcess shooter;
        shooter.setProcessEnvironment(env_);
        shooter.setWorkingDirectory(runtime_.path());
        shooter.start("weston-screenshooter", {});
        shooter.waitForFinished(10000);
        const QStringList shots = QDir(runtime_.path()).entryList({"*.png"}, QDir::Files, QDir::Time);
        if (shots.isEmpty()) return {};
        const QImage screen = QImage(runtime_.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
        for (const QString& file : shots) QFile::remove(runtime_.filePath(file));
        return screen;
    }

    // The plot on the screen at the given scale, taken to one pixel per plot
    // pixel once it shows, with whether each plot pixel is a whole block.
    // It lies where the start marker's top row shows: its first red pixel
    // is column 319, row 316 of the plot.
    bool WaitForPlot(int scale, QImage& plot, bool& wholeBlocks)
    {
        return WaitUntil(30000, [&] {
            const QImage screen = Screenshot();
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    if (screen.pixel(x, y) == qRgb(255, 0, 0)) {
                        // Red elsewhere (the icon, a label) is no marker.
                        const QImage block = screen.copy(QRect(x - 319 * scale, y - 316 * scale, 641 * scale, 641 * scale));
                        const QImage candidate = block.scaled(641, 641);  // nearest pixel: one of each block
                        if (QColor(candidate.pixel(320, 100)) != QColor(Qt::black) ||
                            QColor(candidate.pixel(64, 320)) != QColor(0, 0, 255))
                            continue;
                        plot = candidate;
                        wholeBlocks = block == plot.scaled(641 * scale, 641 * scale);
                        return true;
                    }
            return false;
        });
    }

private:
    QTemporaryDir runtime_;  // the compositor's socket and the screenshots
    QProcessEnvironment env_;
    QProcess weston_;
    bool running_ = false;
};

// Under Wayland, in a headless compositor: the window's app id, a plot the
// same to the pixel as under X11, no warnings, and a clean end when the
// session asks (SIGTERM).
TEST(Binary, RunsUnderWayland)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    if (QStandardPaths::findExecutable("weston").isEmpty()) GTEST_SKIP() << "weston is not installed";
    const QImage x11Plot = X11Plot();
    ASSERT_FALSE(x11Plot.isNull()) << "X11: plot not drawn";

    HeadlessWeston weston(1280, 1024, 1);
    ASSERT_TRUE(weston.Running()) << "weston did not start";
    QProcessEnvironment env = weston.Environment();
    env.insert("WAYLAND_DEBUG", "client");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VELKORA_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QImage plot;
    bool wholeBlocks = false;
    const bool shown = weston.WaitForPlot(1, plot, wholeBlocks);
    plot.save(VELKORA_ARTIFACTS "/wayland-plot.png");
    EXPECT_TRUE(shown) << "no plot under Wayland";
    EXPECT_EQ(plot, x11Plot) << "the plot differs from the X11 one";

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000)) << "SIGTERM did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString log = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(log.contains("set_app_id(\"org.velkora.Velkora\")")) << "app id";
    QStringList warnings;  // anything but the protocol trace
    for (const QString& line : log.split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith('[') && !line.startsWith(' ')) warnings << line;
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// Where the compositor scales its output by 2, the window is drawn at 2x
// when it fits and at 1x on a 1920 x 1080 output, where it would not: the
// plot is the X11 one, each of its pixels a whole block of device pixels.
TEST(Binary, FitsTheScreenUnderAWaylandScale)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
    if (QStandardPaths::findExecutable("weston").isEmpty()) GTEST_SKIP() << "weston is not installed";
    const QImage x11Plot = X11Plot();
    ASSERT_FALSE(x11Plot.isNull()) << "X11: plot not drawn";
    struct Case {
        int width, height, outputScale, scale;  // output size in the compositor's logical units
    };
    for (const Case c : {Case{1280, 800, 2, 2}, Case{960, 540, 2, 1}}) {
        SCOPED_TRACE(QString("%1 x %2 device pixels at %3x").arg(c.width * c.outputScale).arg(c.height * c.outputScale)
                         .arg(c.outputScale).toStdString());
        HeadlessWeston weston(c.width, c.height, c.outputScale);
        ASSERT_TRUE(weston.Running()) << "weston did not start";
        QProcess program;
        program.setProcessEnvironment(weston.Environment());
        program.start(VELKORA_BINARY, {});
        ASSERT_TRUE(program.waitForStarted(10000));
        QImage plot;
        bool wholeBlocks = false;
        EXPECT_TRUE(weston.WaitForPlot(c.scale, plot, wholeBlocks)) << "no plot at the expected scale";
        EXPECT_TRUE(wholeBlocks);
        EXPECT_EQ(plot, x11Plot) << "the plot differs from the X11 one";
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        EXPECT_TRUE(program.waitForFinished(10000)) << "SIGTERM did not end the program";
        EXPECT_EQ(program.exitCode(), 0);
    }
}

// A scripted session under valgrind memcheck: typed values, 30 steps, a
// typed start point, Reset, Beenden. Any memory error or definite leak that
// the suppressions (the toolkit's own) do not cover fails it.
TEST(Binary, ScriptedSessionUnderValgrind)
{
    if (VELKORA_CROSS_BUILD) GTEST_SKIP() << kCrossBuild;
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    GTEST_SKIP() << "valgrind does not run sanitized programs";
#endif
    QDir().mkpath(VELKORA_ARTIFACTS);
    const QString log = VELKORA_ARTIFACTS "/valgrind.log";
    QFile::remove(log);
    QProcess program;
    StartOnDisplay(program, "valgrind", {"--leak-check=full", "--errors-for-leak-kinds=definite", "--error-exitcode=99",
                               "--child-silent-after-fork=yes", "--num-callers=30", "--suppressions=" VELKORA_SOURCE "/tests/sanitizers/valgrind.supp",
                               "--log-file=" + log, VELKORA_BINARY});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString window = WaitForWindow(60000);
    ASSERT_FALSE(window.isEmpty()) << "no window appeared under valgrind";
    QPoint client;
    QImage screen;
    ASSERT_TRUE(WaitForPlot(window, 60000, client, screen)) << "plot not drawn under valgrind";

    // Clicks and keys queue up in the X server and reach the program in
    // order, so nothing waits between them; the test waits only for what the
    // screen must show.
    auto click = [&](int x, int y) {
        Xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
    };
    auto type = [&](const QString& text) {
        Xdotool({"key", "ctrl+a"});
        Xdotool({"type", "--delay", "50", "--", text});
    };
    const QPoint plot = client + QPoint(241, 0);
    click(100, 43);  // Re(c)
    type("-1");      // c = -1: the orbit 0, -1, 0, -1, ... never leaves the plot
    Xdotool({"key", "Tab"});
    type("0");       // Im(c), then on into Re(z)
    Xdotool({"key", "Tab"});
    for (int i = 0; i < 30; ++i) click(64, 384);
    // The orbit went back and forth between 0 and -1 (column 192) in green.
    const bool orbitShown = WaitUntil(120000, [&] {
        screen = Screen();
        return At(screen, plot, 250, 320) == QColor(0, 128, 0) && At(screen, plot, 192, 320) == QColor(0, 128, 0);
    });
    screen.save(VELKORA_ARTIFACTS "/valgrind-session.png");
    EXPECT_TRUE(orbitShown) << "the orbit between 0 and -1 was not drawn";

    click(144, 200);  // Re(z)
    type("0,5");
    click(64, 384);   // leaves the field, then steps from 0,5
    click(160, 384);  // Reset: a fresh plane, the axis black again where the orbit was
    EXPECT_TRUE(WaitUntil(120000, [&] { return At(Screen(), plot, 192, 320) == QColor(Qt::black); }))
        << "Reset did not redraw the plane";
    click(112, 556);  // Beenden

    ASSERT_TRUE(program.waitForFinished(120000)) << "the session did not end";
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    EXPECT_EQ(program.exitCode(), 0) << report.right(4000).toStdString();
    EXPECT_TRUE(report.contains("ERROR SUMMARY: 0 errors")) << report.right(4000).toStdString();
    QString summary;
    for (const QString& line : report.split('\n'))
        if (line.contains("lost:") || line.contains("ERROR SUMMARY")) summary += line.section("== ", 1).simplified() + "; ";
    std::printf("valgrind: %s\n", summary.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (VELKORA_CROSS_BUILD) return RUN_ALL_TESTS();
    XServer server(kScreenWidth, kScreenHeight);
    if (!server.Running()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    g_server = &server;
    setenv("DISPLAY", server.Display().toUtf8().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// Starts the real program on a virtual X server, looks at the screen, clicks
// like a person would, and checks the exit code.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t g_xvfb = 0;
std::string g_display;

bool StartXvfb()
{
    for (int n = 91; n < 120; ++n) {
        if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) continue;
        if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0) continue;
        const std::string display = ":" + std::to_string(n);
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a crashed test
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100; ++i) {
            if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) {
                g_xvfb = pid;
                g_display = display;
                return true;
            }
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // that display was taken
            usleep(50000);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return false;
}

QString Xdotool(const QStringList& args)
{
    QProcess p;
    p.start("xdotool", args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32); }

QColor At(const QImage& image, QPoint origin, int x, int y) { return QColor(image.pixel(origin.x() + x, origin.y() + y)); }

// The plot is drawn once the axes cross at its centre and the circle shows.
bool PlotShown(const QImage& screen, QPoint client)
{
    const QPoint plot = client + QPoint(241, 0);
    return At(screen, plot, 320, 100) == QColor(Qt::black) && At(screen, plot, 64, 320) == QColor(0, 0, 255) &&
           At(screen, plot, 324, 320) == QColor(255, 0, 0);
}

TEST(Binary, StartsDrawsStepsAndEnds)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(g_display));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LC_ALL", "de_DE.UTF-8");
    program.setProcessEnvironment(env);
    program.start(VELKORA_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QString window;
    for (int i = 0; i < 200 && window.isEmpty(); ++i) {
        window = Xdotool({"search", "--onlyvisible", "--name", "^Velkora$"}).section('\n', 0, 0);
        if (window.isEmpty()) QThread::msleep(50);
    }
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";

    QPoint client;
    QImage screen;
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) {
        const QString shell = Xdotool({"getwindowgeometry", "--shell", window});
        client = QPoint(shell.section("X=", 1).section('\n', 0, 0).toInt(), shell.section("Y=", 1).section('\n', 0, 0).toInt());
        screen = Screen();
        shown = PlotShown(screen, client);
        if (!shown) QThread::msleep(50);
    }
    QDir().mkpath(VELKORA_ARTIFACTS);
    screen.save(VELKORA_ARTIFACTS "/binary-start.png");
    ASSERT_TRUE(shown) << "plot not drawn";
    // Centred on the 1280 x 1024 desktop.
    EXPECT_EQ(client, QPoint((1280 - 884) / 2, (1024 - 642) / 2));
    EXPECT_EQ(At(screen, client, 120, 150), QColor(219, 233, 249));
    EXPECT_EQ(At(screen, client, 241 + 320, 320 - 200), QColor(Qt::black));
    EXPECT_EQ(At(screen, client, 241 + 100, 320), QColor(Qt::black));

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

    Xdotool({"mousemove", "--window", window, "112", "556", "click", "1"});
    ASSERT_TRUE(program.waitForFinished(10000)) << "Beenden did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!StartXvfb()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", g_display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result;
    {
        QGuiApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
    return result;
}

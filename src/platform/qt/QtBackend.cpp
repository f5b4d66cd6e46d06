#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include "Accessibility.h"
#include "Backend.h"
#include "ContrastPreference.h"
#include "PortFactory.h"
#include "Fonts.h"
#include "QtButton.h"
#include "QtEdit.h"
#include "QtForm.h"
#include "QtGroupBox.h"
#include "QtLabel.h"
#include "QtPaintBox.h"
#include "QtPanel.h"
#include "QtText.h"
#include "RegionalSettings.h"
#include "ScaleToFit.h"
#include "TFont.h"
#include "TerminationSignal.h"
#include "Translations.h"

namespace {

// Centred on the desktop spanning all monitors, never above or left of it.
void CentreOnDesktop(QWidget& window)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize size = window.frameGeometry().size();
    const int left = std::max(0, (desktop.width() - size.width()) / 2);
    const int top = std::max(0, (desktop.height() - size.height()) / 2);
    window.move(desktop.left() + left, desktop.top() + top);
}

// The desktop icon's drawing at the sizes task bars and window lists use (the
// desktop entry's icon serves larger ones). Its pixels are stored raw, so
// showing it loads no image decoder.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QFile file(QStringLiteral(":/icons/%1").arg(size));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray raw = file.readAll();
        if (raw.size() != size * size * 4) continue;
        const QImage image(reinterpret_cast<const uchar*>(raw.constData()), size, size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

class QtBackend : public Backend {
public:
    std::unique_ptr<ControlPort> CreatePort(TControl& control) override
    {
        return MakePort<QtFormPort, QtPanelPort, QtGroupBoxPort, QtLabelPort, QtEditPort,
                        QtButtonPort, QtPaintBoxPort>(control);
    }

    void ShowErrorBox(const std::string& title, const std::string& text) override
    {
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(text), QMessageBox::Ok);
        box.exec();
        // The window the box came from is active again, as a window manager
        // makes it: without one none is, and Orca 48 ignores a focus change
        // in a window that is not active.
        if (owner) owner->activateWindow();
    }

    void Terminate() override { QCoreApplication::exit(0); }

    int Run(int& argc, char** argv, const FormFactory& createForm) override
    {
        FontConfigWarmUp fontConfig;
        // The plot's pixels stay whole device pixels: a scale of 1.25 draws
        // at 1x, 1.5 at 2x, rather than stretching every other grid line; a
        // window too large for the screen at that scale draws smaller
        // (ScaleToFit). Set before each start: Qt 6.8 forgets it with the
        // first application object.
        // Once more, at most, with the scale that fits.
        for (bool restarted = false;; restarted = true) {
            QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
            QApplication application(argc, argv);
            QApplication::setApplicationName("Velkora");  // also the X11 window class, as the desktop entry says
            // Ties the window to its desktop entry: the Wayland app id and the
            // desktop file hint on X11.
            QGuiApplication::setDesktopFileName(QStringLiteral("org.velkora.Velkora"));
            QApplication::setWindowIcon(ProgramIcon());
            InstallAccessibility();
            InstallFontSubstitutes();
            InstallDefaultFont();
            InstallToolkitTranslations(QLocale::system());
            // The window is drawn at a whole scale of its 96-per-inch pixels,
            // as on the other faces; the toolkit's logical dpi keeps what that
            // scale leaves of the desktop's factor (Fonts.h: FormFont).
            SetScreenPixelsPerInch(96);
            new RegionalSettings(&application);
            auto* contrast = new ContrastPreference(&application);

            fontConfig.Wait();
            const std::unique_ptr<TForm> form = createForm();
            QWidget& window = *NativeWidget(*form);
            QObject::connect(contrast, &ContrastPreference::Changed, &window, [&form] { form->RestyleAll(); });
            if (!restarted) {
                if (const auto factor = ScaleFactorToRestartWith(window)) {
                    qputenv("QT_SCALE_FACTOR", *factor);
                    continue;
                }
            }
            CentreOnDesktop(window);
            form->Show();
            window.activateWindow();
            CloseOnTerminationSignal(&window);
            return application.exec();
        }
    }
};

}  // namespace

Backend& TheBackend()
{
    static QtBackend backend;
    return backend;
}

#include <QApplication>
#include <QScreen>

#include "Fonts.h"
#include "RegionalSettings.h"
#include "TFont.h"
#include "VelkoraU.h"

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

}  // namespace

int main(int argc, char** argv)
{
    EnsureExtendedEnvironment();
    FontConfigWarmUp fontConfig;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velkora");
    InstallFontSubstitutes();
    InstallDefaultFont();
    SetScreenPixelsPerInch(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    new RegionalSettings(&application);

    fontConfig.Wait();
    TForm1 Form1;
    CentreOnDesktop(Form1);
    Form1.show();
    Form1.activateWindow();
    return application.exec();
}

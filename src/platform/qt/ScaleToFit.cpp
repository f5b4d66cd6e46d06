#include "ScaleToFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "ScreenScale.h"

namespace {

// The frame is known only once the window manager has framed the shown
// window: this leaves room for a usual title bar and border, in logical
// pixels, which scale with the window.
constexpr int kFrameWidth = 16, kFrameHeight = 48;

// The window opens centred on the desktop spanning all monitors.
const QScreen* ScreenOpenedOn()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return nullptr;
    const QScreen* centre = QGuiApplication::screenAt(primary->virtualGeometry().center());
    return centre ? centre : primary;
}

}  // namespace

std::optional<QByteArray> ScaleFactorToRestartWith(const QWidget& window)
{
    const QScreen* screen = ScreenOpenedOn();
    if (!screen) return std::nullopt;
    // The factor in use: the desktop's (rounded to whole by the toolkit's
    // policy), times the compositor's on Wayland, times any factor forced
    // through QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS, which may be
    // fractional.
    const double current = screen->devicePixelRatio();
    const QRect available = screen->availableGeometry();
    const int scale = WholeScaleToFit({current, window.width(), window.height(), kFrameWidth, kFrameHeight,
                                       static_cast<int>(std::floor(available.width() * current)),
                                       static_cast<int>(std::floor(available.height() * current))});
    if (std::abs(current - scale) < 1e-9) return std::nullopt;
    // QT_SCALE_FACTOR multiplies everything else, so scaling it by the ratio
    // of the factors gives the wanted one.
    bool set = false;
    double forced = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    if (!set || !(forced > 0)) forced = 1;
    return QByteArray::number(forced * scale / current, 'g', 17);
}

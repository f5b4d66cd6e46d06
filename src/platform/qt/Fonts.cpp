#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#if VELKORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

QFont FormFont(const QString& family, int points)
{
    QFont font(family);
    // The form is laid out in pixels of a 96-per-inch screen, and the window
    // is drawn at a whole scale. What the whole scale leaves of the desktop's
    // factor, the toolkit keeps in its logical dpi (120 at 125 %, 72 at 150 %
    // drawn at 1x or 2x), which would swell or shrink the texts in their fixed
    // places; the point size is taken back by it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(dpi > 0 ? points * 96.0 / dpi : points);
    // The toolkit gives up hinting wherever it scales, even at an overall
    // 1x after a restart with a factor; the texts of a window drawn at 1x are
    // hinted as at 100 %, the system's default slight hinting.
    if (screen && screen->devicePixelRatio() == 1.0) font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void InstallDefaultFont()
{
    QApplication::setFont(FormFont(QStringLiteral("MS Sans Serif"), 8));
}

#if VELKORA_FONTCONFIG
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}
#else
FontConfigWarmUp::FontConfigWarmUp() = default;  // the toolkit reads no font configuration of this kind here
#endif

// Destroying a std::thread that is still joinable ends the program, so leaving before Wait() must
// join too.
FontConfigWarmUp::~FontConfigWarmUp()
{
    Wait();
}

void FontConfigWarmUp::Wait()
{
    // False after the first join and for a thread never started, so repeated calls return at once.
    if (thread_.joinable()) thread_.join();
}

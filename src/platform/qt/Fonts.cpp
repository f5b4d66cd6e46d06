/*
 * Sets the substitute and default fonts, and where fontconfig is built in, initialises it on a
 * thread of its own.
 */
#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#if VELKORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

void InstallDefaultFont()
{
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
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

/*
 * Prepares the fonts a Qt program starts with, and loads the fontconfig configuration on a thread
 * of its own.
 */
#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

void InstallDefaultFont()
{
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    // Destroying a std::thread that is still joinable would end the program.
    Wait();
}

void FontConfigWarmUp::Wait()
{
    // After the first join the thread is no longer joinable, so further calls return at once.
    if (thread_.joinable()) thread_.join();
}

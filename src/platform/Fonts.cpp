#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // Windows and boxes without a font of their own (the error box) use the
    // platform's default, MS Sans Serif 8 pt. This also spares loading the
    // toolkit's own default face: a line edit lays out its text once in the
    // default font before it takes its parent's.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    Wait();
}

void FontConfigWarmUp::Wait()
{
    if (thread_.joinable()) thread_.join();
}

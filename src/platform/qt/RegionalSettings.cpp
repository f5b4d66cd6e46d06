/*
 * Sets the program's decimal separator from source_ at construction and again at each LocaleChange
 * event that the filter on the application sees.
 */
#include "RegionalSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include <utility>

#include "FormatSettings.h"

RegionalSettings::RegionalSettings(QObject* application, DecimalPointSource source)
    : QObject(application), source_(std::move(source))
{
    SetDecimalSeparator(SeparatorFor(source_()));
    application->installEventFilter(this);
}

QString RegionalSettings::SystemDecimalPoint() { return QLocale::system().decimalPoint(); }

char RegionalSettings::SeparatorFor(const QString& decimalPoint)
{
    // The temporary byte array lives until the call returns, so the pointer stays valid throughout
    // it.
    return SeparatorForDecimalSymbol(decimalPoint.toUtf8().constData());
}

bool RegionalSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) SetDecimalSeparator(SeparatorFor(source_()));
    return QObject::eventFilter(watched, event);
}

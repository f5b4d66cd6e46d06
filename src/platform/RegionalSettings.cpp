/*
 * Sets the decimal separator at construction and again at each LocaleChange event that reaches the
 * filter installed on the application object, which is also this object's parent.
 */
#include "RegionalSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include "FormatSettings.h"

RegionalSettings::RegionalSettings(QObject* application) : QObject(application)
{
    SetDecimalSeparator(SystemDecimalSeparator());
    application->installEventFilter(this);
}

char RegionalSettings::SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() > 0x20 && point[0].unicode() < 0x7F)
        return static_cast<char>(point[0].unicode());
    return '.';
}

bool RegionalSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) SetDecimalSeparator(SystemDecimalSeparator());
    // The base class's answer is passed on, so watching the event does not consume it.
    return QObject::eventFilter(watched, event);
}

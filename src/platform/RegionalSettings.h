#pragma once

#include <QObject>

// Keeps the decimal separator in step with the user's regional settings: read
// now, and again whenever the application is told that the locale changed.
class RegionalSettings : public QObject {
    Q_OBJECT
public:
    explicit RegionalSettings(QObject* application);

    // The decimal symbol of the system locale, "." where it is not one
    // plain character.
    static char SystemDecimalSeparator();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

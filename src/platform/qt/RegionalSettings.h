#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Keeps the decimal separator in step with the user's regional settings: read
// now, and again whenever the application is told that the locale changed.
class RegionalSettings : public QObject {
    Q_OBJECT
public:
    // Where the decimal symbol comes from: the system locale, or a stand-in.
    using DecimalPointSource = std::function<QString()>;

    explicit RegionalSettings(QObject* application, DecimalPointSource source = SystemDecimalPoint);

    static QString SystemDecimalPoint();
    static char SeparatorFor(const QString& decimalPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DecimalPointSource source_;
};

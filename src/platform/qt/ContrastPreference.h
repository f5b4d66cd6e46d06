#pragma once

#include <QObject>

#include "Graphics.h"

class QDBusMessage;

// Whether the desktop asks for more contrast, as its settings portal tells:
// the portal's own contrast preference (org.freedesktop.appearance), or
// GNOME's high-contrast switch (org.gnome.desktop.a11y.interface), which
// GNOME's portal passes on. Asked without waiting, so that the window opens
// at once, and followed while the program runs. Without a portal the answer
// is no.
class ContrastPreference : public QObject {
    Q_OBJECT
public:
    explicit ContrastPreference(QObject* parent);
    ~ContrastPreference() override;

    // The colour a text of this colour is written in now: the program's own,
    // or a darker one where more contrast is asked for.
    static TColor TextColor(TColor color);

Q_SIGNALS:
    void Changed();

private Q_SLOTS:
    void SettingChanged(const QDBusMessage& message);

private:
    void Ask(const QString& group, const QString& key);
    void Take(const QString& group, const QString& key, const QVariant& value);

    bool appearance_ = false;  // the portal's contrast preference
    bool gnome_ = false;       // GNOME's high-contrast switch
};

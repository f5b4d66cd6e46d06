#pragma once

#include <QObject>

#include "Graphics.h"

typedef struct _GSettings GSettings;

// Whether the desktop asks for more contrast: GNOME's high-contrast switch,
// read at start and followed while the program runs. Where the desktop has
// no such setting, the answer is no.
class ContrastPreference : public QObject {
    Q_OBJECT
public:
    explicit ContrastPreference(QObject* parent);
    ~ContrastPreference() override;

    static bool MoreContrast();
    // The colour a text of this colour is written in now: the program's own,
    // or a darker one where more contrast is asked for.
    static TColor TextColor(TColor color);

Q_SIGNALS:
    void Changed();

private:
    void Read();

    GSettings* settings_ = nullptr;
};

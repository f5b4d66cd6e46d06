#pragma once

#include <QFrame>
#include <QStyle>

// A raised panel. While it shows its parent's background its own colour is
// not painted; switched off, it fills itself with its colour.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr) : QFrame(parent) {}

    bool ParentBackground() const { return !autoFillBackground(); }
    void SetParentBackground(bool on)
    {
        setAutoFillBackground(!on);
        // Its own colour is a light one whatever the desktop's theme: what it
        // holds keeps the style's light colours (texts, fields, buttons) in
        // every role it does not set itself, so a dark theme's white texts
        // never land on it.
        if (!on) setPalette(palette().resolve(style()->standardPalette()));
        update();
    }
};

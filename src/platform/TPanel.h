#pragma once

#include <QFrame>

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
        update();
    }
};

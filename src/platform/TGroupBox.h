#pragma once

#include <QGroupBox>

// A framed group with a caption. The frame is drawn here rather than by the
// style, which would read it from an image file and so load every image
// format plugin at the first paint; it looks the same: a faint rounded line
// around a barely darker inside.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

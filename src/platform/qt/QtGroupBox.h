#pragma once

#include <QGroupBox>

#include "QtPort.h"
#include "TGroupBox.h"

// A framed group with a caption. The frame is drawn here rather than by the
// style, which would read it from an image file and so load every image
// format plugin at the first paint; it looks the same: a faint rounded line
// around a barely darker inside.
class QtGroupBoxWidget : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class QtGroupBoxPort : public QtPort {
public:
    explicit QtGroupBoxPort(TGroupBox& box);
    void SetCaption(const std::string& caption) override;
    void Restyle() override;
};

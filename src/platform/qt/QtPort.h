#pragma once

#include <QPointer>
#include <QWidget>

#include "ControlPort.h"
#include "TControl.h"

// The Qt side of a control: one widget, made and owned by the port.
class QtPort : public ControlPort {
public:
    QtPort(TControl& control, QWidget* widget);
    ~QtPort() override;

    QWidget* Widget() const { return widget_; }

    void SetBounds(const TRect& bounds) override;
    void SetFocus() override;
    void Restyle() override;
    void SetAccessibleDescription(const std::string& description) override;

protected:
    TControl& control_;

private:
    QPointer<QWidget> widget_;
};

// The native widget of a control that has a port from this backend.
QWidget* NativeWidget(const TControl& control);
// The widget of a control's parent, for a new child widget.
QWidget* ParentWidget(const TControl& control);
// The toolkit's font for a control's font.
class QFont;
QFont ToQFont(const TFont& font);
class QColor;
QColor ToQColor(TColor color);

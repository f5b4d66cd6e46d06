#include "QtPanel.h"

#include "Accessibility.h"

#include <QAccessible>
#include <QFrame>
#include <QPalette>
#include <QStyle>

namespace {

QFrame* MakeFrame(TPanel& panel)
{
    auto* frame = new QFrame(ParentWidget(panel));
    frame->setFrameShape(panel.BevelOuter == bvNone ? QFrame::NoFrame : QFrame::Panel);
    frame->setFrameShadow(panel.BevelOuter == bvLowered ? QFrame::Sunken : QFrame::Raised);
    frame->setLineWidth(1);
    // Qt calls a frame a frame, which screen readers take for a window of
    // its own (and, not being active, ignore the focus in it): a pane.
    frame->setProperty(kAccessibleRoleProperty, static_cast<int>(QAccessible::Pane));
    return frame;
}

}  // namespace

QtPanelPort::QtPanelPort(TPanel& panel) : QtPort(panel, MakeFrame(panel)), panel_(panel) { Restyle(); }

void QtPanelPort::Restyle()
{
    QtPort::Restyle();
    QWidget* w = Widget();
    QPalette palette = w->palette();
    if (panel_.Color != clBtnFace) palette.setColor(QPalette::Window, ToQColor(panel_.Color));
    // Its own colour is a light one whatever the desktop's theme: what it
    // holds keeps the style's light colours (texts, fields, buttons) in every
    // role it does not set itself, so a dark theme's white texts never land
    // on it.
    if (!panel_.ParentBackground()) palette = palette.resolve(w->style()->standardPalette());
    w->setPalette(palette);
    w->setAutoFillBackground(!panel_.ParentBackground());
    w->update();
}

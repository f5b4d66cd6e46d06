#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace {

QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kAccessibleRoleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

// A field that refuses its text takes the focus back from inside Qt's focus
// change, and Qt reports the control that was about to get the focus last:
// a screen reader would name a control that never had it. Focus events go
// out only for the widget that has the focus when they are sent.
void FocusFilter(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->object() && event->object()->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(event->object());
        if (QApplication::focusWidget() && widget != QApplication::focusWidget()) return;
    }
    // Qt hands events to the platform's bridge only while no handler is
    // installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(FocusFilter);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 has no announcement event, and its change events carry the
// object rather than the new text, which screen readers do not speak. What
// they do speak is a notification that appears: a status bar's, so that
// its role is not read out with it. Both are empty widgets of no size.
QWidget* Notification(QWidget& window)
{
    static constexpr char kName[] = "velkoraAnnouncement";
    if (auto* existing = window.findChild<QWidget*>(kName)) return existing;
    auto* bar = new QWidget(&window);
    bar->setProperty(kAccessibleRoleProperty, static_cast<int>(QAccessible::StatusBar));
    bar->setGeometry(0, 0, 0, 0);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->show();
    auto* notification = new QWidget(bar);
    notification->setObjectName(kName);
    notification->setProperty(kAccessibleRoleProperty, static_cast<int>(QAccessible::Notification));
    notification->setGeometry(0, 0, 0, 0);
    notification->setFocusPolicy(Qt::NoFocus);
    return notification;
}
#endif

}  // namespace

void InstallAccessibility()
{
    static bool factoryInstalled = false;  // Qt keeps it across applications
    if (!factoryInstalled) QAccessible::installFactory(RoleFactory);
    factoryInstalled = true;
    QAccessible::installUpdateHandler(FocusFilter);
}

void AnnounceFrom(QWidget& widget, const QString& text)
{
    QWidget& window = *widget.window();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&window, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    QWidget* notification = Notification(window);
    notification->hide();
    notification->setAccessibleName(text);
    notification->show();
#endif
}

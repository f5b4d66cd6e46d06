#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QVersionNumber>
#include <QWidget>

namespace {

// A message box whose message is its own text as well as its label's. Orca
// reads an alert's own text first; without it, Orca 48 reads its
// description and else only labels of three words or more, which leaves
// out a message such as "Ungültige Gleitkommaoperation.", while Orca 43
// reads the labels and then the description (a description would be said
// twice there).
class AlertAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AlertAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override { return QAccessibleWidget::text(kind); }
    QString text(int startOffset, int endOffset) const override
    {
        return Message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Message().size()); }
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString Message() const { return static_cast<QMessageBox*>(widget())->text(); }
};

QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object)
{
    if (auto* box = qobject_cast<QMessageBox*>(object)) return new AlertAccessible(box);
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

// The Qt the program runs on, not the one it was built with: a build on Qt
// 6.4 runs on Qt 6.8 too.
bool DescriptionChangeIsHeard() { return QLibraryInfo::version() >= QVersionNumber(6, 8); }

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

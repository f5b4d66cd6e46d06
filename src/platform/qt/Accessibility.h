#pragma once

#include <QString>

class QWidget;

// What the Qt backend adds to the toolkit's accessibility: roles Qt gives
// no widget of its own (a panel as a pane), a message box's message as its
// text, focus events only for the widget that has the focus, and
// announcements assistive technology speaks.
void InstallAccessibility();

// Speaks text once, politely, for the window of widget; nothing is shown.
void AnnounceFrom(QWidget& widget, const QString& text);

// Whether a new description of the focused control is spoken by itself:
// Qt sends it with the change from 6.8 on, and Orca speaks it (Qt 6.4 sends
// the object alone, which Orca cannot speak).
bool DescriptionChangeIsHeard();

// The property a widget's accessible role is taken from when Qt's own is
// not the right one (a QAccessible::Role).
inline constexpr char kAccessibleRoleProperty[] = "velkoraAccessibleRole";

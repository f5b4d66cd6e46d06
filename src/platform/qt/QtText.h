#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>

#include <string>

#include "ContrastPreference.h"
#include "Graphics.h"

inline QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

// A font colour of its own goes into the role the widget writes its text in
// (darker where the desktop asks for more contrast); the window-text colour
// leaves the desktop's.
inline void SetTextColor(QWidget& widget, QPalette::ColorRole role, TColor color)
{
    if (color == clWindowText) return;
    QPalette palette = widget.palette();
    palette.setColor(role, QColor::fromRgb(ToPixel(ContrastPreference::TextColor(color))));
    widget.setPalette(palette);
}

#pragma once

#include <QLabel>

#include <string>

// A static text that sizes itself to its caption, growing to the right.
class TLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void SetCaption(const std::string& caption);
};

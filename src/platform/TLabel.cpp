#include "TLabel.h"

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    resize(sizeHint());
}

/*
 * Fits a label to its port's preferred size when its caption is set; without a port the bounds
 * stay.
 */
#include "TLabel.h"

void TLabel::SetCaption(const std::string& caption)
{
    TControl::SetCaption(caption);
    if (!Port()) return;
    if (const auto size = Port()->PreferredSize()) SetBounds(Left(), Top(), size->X, size->Y);
}

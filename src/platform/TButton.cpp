#include "TButton.h"

#include "Application.h"

void TButton::Click()
{
    if (!Handling()) return;
    Dispatch([this] {
        if (OnClick) OnClick(this);
    });
}

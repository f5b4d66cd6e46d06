#pragma once

#include "TControl.h"

// A push button: clicked by mouse, by Space, and by Enter (either one) while
// it has the focus.
class TButton : public TControl {
public:
    TButton() : TControl(ControlKind::Button) {}

    TNotifyEvent OnClick;

    // What a press does; called by the backend.
    void Click();
};

#pragma once

#include "TControl.h"

// A static text that sizes itself to its caption, growing to the right.
class TLabel : public TControl {
public:
    TLabel() : TControl(ControlKind::Label) {}

    void SetCaption(const std::string& caption) override;
};

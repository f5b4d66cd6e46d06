#pragma once

#include "TControl.h"

// A framed group of controls with a caption.
class TGroupBox : public TControl {
public:
    TGroupBox() : TControl(ControlKind::GroupBox) {}
};

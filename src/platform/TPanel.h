#pragma once

#include "TControl.h"

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A panel with a raised edge. While it shows its parent's background its own
// colour is not painted; switched off, it fills itself with its colour.
class TPanel : public TControl {
public:
    TPanel() : TControl(ControlKind::Panel) {}

    TBevelCut BevelOuter = bvRaised;

    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool on)
    {
        parentBackground_ = on;
        if (Port()) Port()->Restyle();
    }

private:
    bool parentBackground_ = true;
};

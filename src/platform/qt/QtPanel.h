#pragma once

#include "QtPort.h"
#include "TPanel.h"

// A panel as a raised frame; a pane for assistive technology.
class QtPanelPort : public QtPort {
public:
    explicit QtPanelPort(TPanel& panel);
    void Restyle() override;

private:
    TPanel& panel_;
};

#pragma once

#include "QtPort.h"
#include "TPanel.h"

// A panel as a raised frame.
class QtPanelPort : public QtPort {
public:
    explicit QtPanelPort(TPanel& panel);
    void Restyle() override;

private:
    TPanel& panel_;
};

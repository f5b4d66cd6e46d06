/*
 * Declares the port that shows a TLabel and can report its preferred size.
 */
#pragma once

#include "QtPort.h"
#include "TLabel.h"

class QtLabelPort : public QtPort {
public:
    explicit QtLabelPort(TLabel& label);
    void SetCaption(const std::string& caption) override;
    std::optional<TPoint> PreferredSize() const override;
    void Restyle() override;
};

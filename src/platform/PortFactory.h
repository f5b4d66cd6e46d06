#pragma once

#include <memory>

#include "ControlPort.h"
#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPanel.h"

// A backend's port for a control, of the backend's port class for the
// control's kind; each port class is made from its control.
template <typename FormPort, typename PanelPort, typename GroupBoxPort, typename LabelPort, typename EditPort,
          typename ButtonPort, typename PaintBoxPort>
std::unique_ptr<ControlPort> MakePort(TControl& control)
{
    switch (control.Kind()) {
    case ControlKind::Form: return std::make_unique<FormPort>(static_cast<TForm&>(control));
    case ControlKind::Panel: return std::make_unique<PanelPort>(static_cast<TPanel&>(control));
    case ControlKind::GroupBox: return std::make_unique<GroupBoxPort>(static_cast<TGroupBox&>(control));
    case ControlKind::Label: return std::make_unique<LabelPort>(static_cast<TLabel&>(control));
    case ControlKind::Edit: return std::make_unique<EditPort>(static_cast<TEdit&>(control));
    case ControlKind::Button: return std::make_unique<ButtonPort>(static_cast<TButton&>(control));
    case ControlKind::PaintBox: return std::make_unique<PaintBoxPort>(static_cast<TPaintBox&>(control));
    }
    return nullptr;
}

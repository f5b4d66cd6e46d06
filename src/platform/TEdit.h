#pragma once

#include <string>

#include "TControl.h"

// A one-line field whose exit event fires when the focus moves from it to
// another control of the same window: not on switching applications, not for
// a context menu, not on text changes, not when its text is set from code.
class TEdit : public TControl {
public:
    TEdit() : TControl(ControlKind::Edit) {}

    TNotifyEvent OnExit;

    std::string Text() const;
    void SetText(const std::string& text);

    // Puts the focus back into the field; inside an exit handler this
    // abandons the focus change under way. Dropped while the window is hidden.
    void SetFocus();

    // The focus moved on; called by the backend.
    void DoExit();

private:
    // Until the native field exists.
    std::string text_;
};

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

    // Tells assistive technology that the field's text was refused (why,
    // in words), or taken again (empty); says it once on each refusal.
    void SetRefused(const std::string& why);
    const std::string& Refused() const { return refused_; }

    // The focus moved on; called by the backend.
    void DoExit();

private:
    // Until the native field exists.
    std::string text_;
    std::string refused_;
};

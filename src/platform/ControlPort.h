#pragma once

#include <optional>
#include <string>

#include "Graphics.h"

// The native side of one control, made by the backend in use. A control
// calls its port for everything the window system does; the port calls the
// control back for what the user did (TButton::Click, TEdit::DoExit, ...).
// Every call a kind of control does not need has a default that does nothing.
class ControlPort {
public:
    virtual ~ControlPort() = default;

    virtual void SetCaption(const std::string& /*caption*/) {}
    virtual std::string Text() const { return {}; }
    virtual void SetText(const std::string& /*text*/) {}
    virtual void SetFocus() {}
    virtual void SetBounds(const TRect& /*bounds*/) {}
    // The control's colours, font or background changed.
    virtual void Restyle() {}
    // The size the control's caption asks for, where the toolkit measures it.
    virtual std::optional<TPoint> PreferredSize() const { return std::nullopt; }
    // What assistive technology says the control shows, beyond its name.
    virtual void SetAccessibleDescription(const std::string& /*description*/) {}
    // A short text for assistive technology to speak once, politely.
    virtual void Announce(const std::string& /*text*/) {}
    // A field's text was refused, why in words; empty once a text is taken.
    // Assistive technology is told, nothing is shown.
    virtual void SetRefused(const std::string& /*why*/) {}
    // Whether the refusal set last was heard by itself, so that no
    // announcement repeats it.
    virtual bool RefusalIsHeard() const { return false; }
    // The paint box's canvas changed inside this rectangle.
    virtual void Invalidate(const TRect& /*rect*/) {}
    // Once the whole form has its ports: tab order, first focus.
    virtual void ControlsCreated() {}
    virtual void Show() {}
};

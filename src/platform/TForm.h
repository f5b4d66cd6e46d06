#pragma once

#include <string>
#include <vector>

#include "TControl.h"

enum TFormBorderStyle { bsSizeable, bsSingle };

// A top-level window. Its controls come from a form description (see
// FormDescription.h); its behaviour is the handlers bound to their events.
class TForm : public TControl {
public:
    TForm() : TControl(ControlKind::Form) {}
    // The native window goes first, while every control is still whole; the
    // focus changes its closing causes reach no handler.
    ~TForm() override
    {
        destroying_ = true;
        ReleasePort();
    }

    bool Destroying() const { return destroying_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    TFormBorderStyle BorderStyle = bsSizeable;

    // Every control of the form, parents before what they hold.
    std::vector<TControl*> Components();
    // The control of that name anywhere in the form, or none.
    TControl* FindComponent(const std::string& name);
    // The controls that take the focus by Tab, in that order.
    std::vector<TControl*> TabStops();

    void Show();
    // Has assistive technology speak a short text once (a step taken).
    void Announce(const std::string& text)
    {
        if (Port()) Port()->Announce(text);
    }

    // Called by the backend.
    void Paint();
    // The client area took a new size: controls aligned to an edge follow.
    void Resized(int width, int height);

protected:
    // The native window and its controls, then OnCreate: the end of a
    // form's construction, once its description is read and bound.
    void Create();

private:
    bool destroying_ = false;
};

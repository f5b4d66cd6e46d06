#pragma once

#include <string>
#include <vector>

#include "TControl.h"

enum TFormBorderStyle { bsSizeable, bsSingle };

// The same controls placed again, for a screen of another shape than the
// window's: each named control at its bounds there (form description,
// "arrangements").
struct TArrangement {
    std::string Name;
    std::vector<std::pair<TControl*, TRect>> Places;
};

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

    // The description's other arrangements; a backend that shows the form
    // on screens of other shapes picks one.
    std::vector<TArrangement> Arrangements;
    const TArrangement* FindArrangement(const std::string& name) const;
    // The controls at the arrangement's places, or back at their own (null).
    void Arrange(const TArrangement* arrangement);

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
    // Where the arranged controls stand in the window, once they were moved.
    std::vector<std::pair<TControl*, TRect>> ownPlaces_;
};

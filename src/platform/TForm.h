#pragma once

#include <string>
#include <vector>

#include "PageArrangement.h"
#include "TControl.h"

class TButton;

enum TFormBorderStyle { bsSizeable, bsSingle };

// The same controls placed again, for a screen of another shape than the
// window's: each named control at its bounds there, one of them growing to
// take the room left, and when the arrangement serves (form description,
// "arrangements"; the page's rule, PageArrangement.h).
struct TArrangement {
    std::string Name;
    std::vector<std::pair<TControl*, TRect>> Places;
    TControl* Grows = nullptr;  // one of the form's own controls, placed by the page
    TRect OthersArea;           // the box of the places of the form's other own controls
    ArrangementShape Shape;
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
    // Where Tab (or Shift+Tab) goes from a control: the next tab stop, round
    // from the last to the first; from none, or from a control that is no
    // tab stop, the first (the last). Null for a form without tab stops.
    TControl* TabStopAfter(const TControl* from, bool backwards);
    // Where the focus is when the window opens.
    TControl* FirstFocus();
    // After the desktop's colours or contrast changed: every control takes
    // the colours of the moment, then the form, which shows them all at once.
    void RestyleAll();

    // The control the form's focus is in: the one the user last moved to.
    // It stays so while the window, the tab or the page has lost the focus,
    // or an on-screen keyboard put it away, until another control of the
    // form is used.
    TControl* ActiveControl() const { return active_; }
    // Called by a backend that reports what the user did rather than
    // deciding from the toolkit's focus changes itself (the page's): the user moved to a control (focused it). A
    // field left runs its exit first, once; if that puts the focus back into
    // the field, the field stays the active control.
    void FocusMovedTo(TControl& control);
    // A button of the form was pressed (mouse, finger, Enter, Space): the
    // field left runs its exit first, then the button its click, unless the
    // exit ended in the error box.
    void ButtonPressed(TButton& button);
    // A field took the focus back (TEdit::SetFocus); dropped, as the focus
    // request itself, while the window is hidden.
    void Reactivate(TControl& control)
    {
        if (shown_) active_ = &control;
    }

    void Show();
    // Has assistive technology speak a short text once (a step taken).
    // Dropped while the window is hidden.
    void Announce(const std::string& text)
    {
        if (Port() && shown_) Port()->Announce(text);
    }

    // The description's other arrangements; a backend that shows the form
    // on screens of other shapes shows the one the page's rule picks.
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
    bool shown_ = false;
    TControl* active_ = nullptr;
    // Where the arranged controls stand in the window, once they were moved.
    std::vector<std::pair<TControl*, TRect>> ownPlaces_;
};

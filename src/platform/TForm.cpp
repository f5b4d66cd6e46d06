#include "TForm.h"

#include <algorithm>
#include <functional>

#include "Application.h"
#include "TButton.h"
#include "TEdit.h"

namespace {

void Collect(TControl& control, const std::function<void(TControl&)>& visit)
{
    visit(control);
    for (const auto& child : control.Controls()) Collect(*child, visit);
}

}  // namespace

std::vector<TControl*> TForm::Components()
{
    std::vector<TControl*> all;
    Collect(*this, [&](TControl& c) {
        if (&c != this) all.push_back(&c);
    });
    return all;
}

TControl* TForm::FindComponent(const std::string& name)
{
    TControl* found = nullptr;
    Collect(*this, [&](TControl& c) {
        if (!found && c.Name == name) found = &c;
    });
    return found;
}

std::vector<TControl*> TForm::TabStops()
{
    std::vector<TControl*> stops;
    Collect(*this, [&](TControl& c) {
        if (&c != this && c.TabOrder >= 0) stops.push_back(&c);
    });
    std::stable_sort(stops.begin(), stops.end(), [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
    return stops;
}

TControl* TForm::TabStopAfter(const TControl* from, bool backwards)
{
    const auto stops = TabStops();
    if (stops.empty()) return nullptr;
    const auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end()) return backwards ? stops.back() : stops.front();
    const size_t i = static_cast<size_t>(at - stops.begin()), count = stops.size();
    return stops[backwards ? (i + count - 1) % count : (i + 1) % count];
}

TControl* TForm::FirstFocus()
{
    const auto stops = TabStops();
    return stops.empty() ? nullptr : stops.front();
}

void TForm::RestyleAll()
{
    for (TControl* control : Components())
        if (control->Port()) control->Port()->Restyle();
    if (Port()) Port()->Restyle();
}

void TForm::FocusMovedTo(TControl& control)
{
    if (destroying_ || active_ == &control) return;
    TControl* left = active_;
    // The new control is active before the exit runs, so that the exit's
    // SetFocus, which takes it back, has the last word.
    active_ = &control;
    if (left && left->Kind() == ControlKind::Edit) static_cast<TEdit*>(left)->DoExit();
}

void TForm::ButtonPressed(TButton& button)
{
    // An error box the field's exit brought up is modal: it takes the
    // press, as in a window.
    const int errors = ErrorsReported();
    FocusMovedTo(button);
    if (ErrorsReported() != errors) return;
    // A pressed button has the focus, as in a window, where the toolkit
    // gave it none (Safari); unless the field left took it back. Before the
    // click, so that an error box gives it back to the button.
    if (active_ == &button && button.Port()) button.Port()->SetFocus();
    button.Click();
}

void TForm::Create()
{
    CreatePorts();
    if (Port()) Port()->ControlsCreated();
    Fire(OnCreate);
}

void TForm::Show()
{
    shown_ = true;
    active_ = FirstFocus();
    if (Port()) Port()->Show();
}

void TForm::Paint() { Fire(OnPaint); }

void TForm::Resized(int width, int height)
{
    SetBounds(Left(), Top(), width, height);
    for (const auto& child : Controls())
        if (child->Align == alLeft) child->SetBounds(0, 0, child->Width(), height);
}

const TArrangement* TForm::FindArrangement(const std::string& name) const
{
    for (const TArrangement& arrangement : Arrangements)
        if (arrangement.Name == name) return &arrangement;
    return nullptr;
}

void TForm::Arrange(const TArrangement* arrangement)
{
    const auto known = [this](TControl* control) {
        return std::any_of(ownPlaces_.begin(), ownPlaces_.end(), [control](const auto& p) { return p.first == control; });
    };
    if (ownPlaces_.empty())
        for (const TArrangement& a : Arrangements)
            for (const auto& [control, place] : a.Places)
                if (!known(control)) ownPlaces_.emplace_back(control, control->BoundsRect());
    for (const auto& [control, place] : arrangement ? arrangement->Places : ownPlaces_)
        control->SetBounds(place.Left, place.Top, static_cast<int>(place.Width()), static_cast<int>(place.Height()));
}

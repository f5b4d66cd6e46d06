#include "TForm.h"

#include <algorithm>
#include <functional>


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

void TForm::Create()
{
    CreatePorts();
    if (Port()) Port()->ControlsCreated();
    Fire(OnCreate);
}

void TForm::Show()
{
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

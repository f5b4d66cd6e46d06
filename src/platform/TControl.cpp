/*
 * Keeps a tree in which each parent owns its children, and passes changes of bounds, caption and
 * description on to a native port. Until CreatePorts has run, the setters only store their values.
 * Events go through Dispatch, and are dropped once the form at the root is being destroyed.
 */
#include "TControl.h"

#include "Application.h"
#include "Backend.h"
#include "TForm.h"

TControl::~TControl()
{
    // The native control takes its native children with it; their ports
    // then find nothing left to remove.
    port_.reset();
    while (!controls_.empty()) controls_.pop_back();
}

bool TControl::Handling()
{
    const TForm* form = Form();
    return !form || !form->Destroying();
}

TControl* TControl::Insert(std::unique_ptr<TControl> child)
{
    child->parent_ = this;
    // Copied once, on insertion: a font set on the parent later does not reach this child.
    if (child->ParentFont) child->Font = Font;
    controls_.push_back(std::move(child));
    return controls_.back().get();
}

TForm* TControl::Form()
{
    TControl* c = this;
    while (c->parent_) c = c->parent_;
    return c->kind_ == ControlKind::Form ? static_cast<TForm*>(c) : nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    bounds_ = {left, top, Wrap32(left) + width, Wrap32(top) + height};
    // Runs before the port hears of the new bounds, so a paint box has already resized its canvas
    // by then.
    BoundsChanged();
    if (port_) port_->SetBounds(bounds_);
}

void TControl::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (port_) port_->SetCaption(caption);
}

void TControl::Fire(const TNotifyEvent& event)
{
    if (!Handling()) return;
    Dispatch([&] {
        if (event) event(this);
    });
}

void TControl::ReleasePort() { port_.reset(); }

void TControl::SetAccessibleDescription(const std::string& description)
{
    if (description == accessibleDescription_) return;
    accessibleDescription_ = description;
    if (port_) port_->SetAccessibleDescription(description);
}

void TControl::CreatePorts()
{
    port_ = TheBackend().CreatePort(*this);
    for (const auto& child : controls_) child->CreatePorts();
}

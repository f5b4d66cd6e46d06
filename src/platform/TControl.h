#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ControlPort.h"
#include "Graphics.h"
#include "TFont.h"
#include "TObject.h"

class TForm;

enum class ControlKind { Form, Panel, GroupBox, Label, Edit, Button, PaintBox };
enum TAlign { alNone, alLeft };

// A control's properties and its place in the form; what the window system
// does for it goes through its port.
class TControl : public TObject {
public:
    explicit TControl(ControlKind kind) : kind_(kind) {}
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    ControlKind Kind() const { return kind_; }
    std::string Name;

    TControl* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    TControl* Insert(std::unique_ptr<TControl> child);
    // The form this control belongs to (itself for a form).
    TForm* Form();

    // Position in the parent's client area, and size.
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return static_cast<int>(bounds_.Width()); }
    int Height() const { return static_cast<int>(bounds_.Height()); }
    TRect BoundsRect() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);

    // Font and colour; a control whose font is not its own has its parent's.
    TFont Font;
    bool ParentFont = true;
    TColor Color = clBtnFace;

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);

    // Position in the form's tab order; -1 for a control that takes no
    // focus by Tab.
    int TabOrder = -1;
    // The name assistive technology gives the control, and what it says the
    // control shows now.
    std::string AccessibleName;
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const std::string& description);
    TAlign Align = alNone;

    ControlPort* Port() const { return port_.get(); }
    // Makes the native controls of this control and all it holds.
    void CreatePorts();

protected:
    virtual void BoundsChanged() {}
    // Runs an event's handler, if one is bound, inside Dispatch with this
    // control as the sender; not while the form is taken down.
    void Fire(const TNotifyEvent& event);
    bool Handling();
    void ReleasePort();

private:
    ControlKind kind_;
    TControl* parent_ = nullptr;
    std::vector<std::unique_ptr<TControl>> controls_;
    TRect bounds_;
    std::string caption_;
    std::string accessibleDescription_;
    std::unique_ptr<ControlPort> port_;
};

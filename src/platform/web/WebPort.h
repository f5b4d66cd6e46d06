#pragma once

#include <emscripten/val.h>

#include <string>

#include "ControlPort.h"
#include "TControl.h"

// A text the program rewrites on every step (a caption, a description, an
// announcement): one text node whose data is replaced, which costs the page
// less than new content for the element.
class TextNode {
public:
    void Set(emscripten::val& parent, const std::string& text);

private:
    emscripten::val node_ = emscripten::val::null();
};

// The page's side of a control: one DOM element, with the control's name as
// its id, placed and styled from the control's properties.
class WebPort : public ControlPort {
public:
    WebPort(TControl& control, const char* tag);
    ~WebPort() override;
    WebPort(const WebPort&) = delete;
    WebPort& operator=(const WebPort&) = delete;

    emscripten::val& Element() { return element_; }

    void SetCaption(const std::string& caption) override;
    void SetBounds(const TRect& bounds) override;
    void SetFocus() override;
    void Restyle() override;
    void SetAccessibleDescription(const std::string& description) override;

    // Events of the element reach the port through its number: a port that
    // is gone is no longer found, so late events fall on nothing.
    static WebPort* Find(int id);
    int Id() const { return id_; }

    // Called by the page's listeners.
    virtual void OnClick() {}
    // The element took the focus: the form hears that the user moved to it.
    void OnFocus();
    virtual void OnPointer(emscripten::val /*event*/) {}
    virtual void OnKeyDown(emscripten::val /*event*/) {}

protected:
    void Listen(const char* type, const char* handler);
    TControl& control_;

private:
    emscripten::val element_;
    // The hidden text aria-describedby points at, once there is a description.
    emscripten::val description_ = emscripten::val::null();
    TextNode captionText_, descriptionText_;
    int id_;
};

// CSS for a colour of the program.
std::string CssColor(TColor color);
emscripten::val Document();

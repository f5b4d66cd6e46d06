#include "WebPort.h"

#include "TForm.h"

#include <cstdio>
#include <unordered_map>

using emscripten::val;

namespace {

std::unordered_map<int, WebPort*>& Ports()
{
    static std::unordered_map<int, WebPort*> ports;
    return ports;
}

int g_nextId = 1;

std::string Px(long long value) { return std::to_string(value) + "px"; }

}  // namespace

val Document() { return val::global("document"); }

void TextNode::Set(val& parent, const std::string& text)
{
    // Made once: a property name given as C text is read again on every call.
    static const val data("data");
    if (node_.isNull()) {
        node_ = Document().call<val>("createTextNode", text);
        parent.call<void>("appendChild", node_);
    } else {
        node_.set(data, text);
    }
}

std::string CssColor(TColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(ToPixel(color) & 0xFFFFFF));
    return text;
}

WebPort::WebPort(TControl& control, const char* tag)
    : control_(control), element_(Document().call<val>("createElement", std::string(tag))), id_(g_nextId++)
{
    Ports()[id_] = this;
    element_.set("id", control.Name);
    if (!control.AccessibleName.empty())
        element_.call<void>("setAttribute", std::string("aria-label"), control.AccessibleName);
    // Tab stops take the focus by Tab, in the form's order (the form's key
    // handler goes round them); nothing else does.
    element_.set("tabIndex", control.TabOrder >= 0 ? 0 : -1);
    // The form follows the focus itself; a blur tells it nothing, since
    // Safari never focuses a pressed button and its keyboard's Done blurs
    // the field to nowhere.
    if (control.TabOrder >= 0) Listen("focus", "velkoraFocus");
    SetBounds(control.BoundsRect());
    if (!control.AccessibleDescription().empty()) SetAccessibleDescription(control.AccessibleDescription());
    if (control.Parent())
        if (auto* parent = dynamic_cast<WebPort*>(control.Parent()->Port()))
            parent->Element().call<void>("appendChild", element_);
}

WebPort::~WebPort()
{
    Ports().erase(id_);
    if (!description_.isNull()) description_.call<void>("remove");
    element_.call<void>("remove");
}

WebPort* WebPort::Find(int id)
{
    const auto it = Ports().find(id);
    return it == Ports().end() ? nullptr : it->second;
}

void WebPort::Listen(const char* type, const char* handler)
{
    const val callback = val::module_property(handler).call<val>("bind", val::null(), id_);
    element_.call<void>("addEventListener", std::string(type), callback);
}

void WebPort::SetAccessibleDescription(const std::string& description)
{
    if (description_.isNull()) {
        const std::string id = control_.Name + "Description";
        description_ = Document().call<val>("createElement", std::string("div"));
        description_.set("id", id);
        description_["classList"].call<void>("add", std::string("assistive"));
        // Inside the form, so that it stays within the page's landmarks.
        TForm* form = control_.Form();
        auto* formPort = form ? dynamic_cast<WebPort*>(form->Port()) : nullptr;
        (formPort ? formPort->Element() : Document()["body"]).call<void>("appendChild", description_);
        element_.call<void>("setAttribute", std::string("aria-describedby"), id);
    }
    descriptionText_.Set(description_, description);
}

void WebPort::SetCaption(const std::string& caption) { captionText_.Set(element_, caption); }

void WebPort::SetBounds(const TRect& b)
{
    val style = element_["style"];
    style.set("left", Px(b.Left));
    style.set("top", Px(b.Top));
    style.set("width", Px(b.Width()));
    style.set("height", Px(b.Height()));
}

void WebPort::SetFocus() { element_.call<void>("focus"); }

void WebPort::OnFocus()
{
    if (TForm* form = control_.Form()) form->FocusMovedTo(control_);
}

void WebPort::Restyle()
{
    const TFont& f = control_.Font;
    std::string font = (f.Style & fsItalic) ? "italic " : "";
    font += (f.Style & fsBold) ? "bold " : "normal ";
    // In points, as the desktop asks its toolkit: 8 pt is 10.67 CSS pixels.
    font += std::to_string(f.Size()) + "pt \"" + f.Name + "\"";
    val style = element_["style"];
    style.set("font", font);
    // A colour of its own goes through a custom property, so that a page in
    // a stronger-contrast mode can darken it (velkora.css).
    const std::string color = CssColor(f.Color);
    style.set("color", f.Color == clWindowText ? std::string() : "var(--text-" + color.substr(1) + ", " + color + ")");
}

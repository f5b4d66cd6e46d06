#include "WebControls.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "PageArrangement.h"

using emscripten::val;

WebFormPort::WebFormPort(TForm& form) : WebPort(form, "div"), form_(form)
{
    Element()["classList"].call<void>("add", std::string("form"));
    // A press on what takes no focus (the plot, labels, the panel) leaves
    // the focus where it is, as on the desktop; fields and buttons take it.
    Listen("mousedown", "velkoraKeepFocus");
    Listen("keydown", "velkoraKeyDown");
    Restyle();
}

namespace {

// In a frame of another page (a learning platform's course page): the host
// keeps its focus and its scroll until the user comes into the frame, and
// Tab leaves the frame at the form's ends.
bool Framed()
{
    const val window = val::global("window");
    return !window.strictlyEquals(window["top"]);
}

}  // namespace

void WebFormPort::OnKeyDown(val event)
{
    if (event["key"].as<std::string>() != "Tab" || event["altKey"].as<bool>() || event["ctrlKey"].as<bool>() ||
        event["metaKey"].as<bool>())
        return;
    // From the form's own focus, which stays on a field whose focus the
    // page lost (a keyboard's Done), as the window's does.
    const bool backwards = event["shiftKey"].as<bool>();
    TControl* next = form_.TabStopAfter(form_.ActiveControl(), backwards);
    if (!next) return;
    // Round from the last to the first, as a window does; in a frame, out
    // to the host page instead, which a keyboard could not leave otherwise.
    const auto stops = form_.TabStops();
    if (Framed() && form_.ActiveControl() == (backwards ? stops.front() : stops.back())) return;
    event.call<void>("preventDefault");
    if (auto* port = dynamic_cast<WebPort*>(next->Port())) port->SetFocus();
}

void WebFormPort::SetCaption(const std::string& caption) { Document().set("title", caption); }

void WebFormPort::SetBounds(const TRect& b)
{
    val style = Element()["style"];
    style.set("width", std::to_string(b.Width()) + "px");
    style.set("height", std::to_string(b.Height()) + "px");
}

void WebFormPort::Restyle()
{
    WebPort::Restyle();
    if (form_.Color != clBtnFace) Element()["style"].set("backgroundColor", CssColor(form_.Color));
}

namespace {

val Container() { return Document().call<val>("getElementById", std::string("Velkora")); }

}  // namespace

void WebFormPort::Show()
{
    // Arranged for the screen before it joins the page, which is then laid
    // out once, as arranged.
    FitToDevicePixels();
    // A browser speaks a live region's changes only once it knows the
    // region (Firefox drops what a region holds as it appears): it comes
    // with the form, empty.
    if (announcement_.isNull()) AddLiveRegion();
    // The page's own word that the program cannot start, there for a page
    // whose scripts never ran, goes as the form comes.
    const val startText = Document().call<val>("getElementById", std::string("StartText"));
    if (!startText.isNull()) startText.call<void>("remove");
    // The page's order is the form's tab order (each tab stop, and what
    // holds it, moved behind the ones before it), so that Tab from a host
    // page comes into a frame at the form's first tab stop, Shift+Tab at
    // its last, and a screen reader reads in the order Tab goes.
    for (TControl* stop : form_.TabStops())
        for (TControl* c = stop; c && c != &form_ && c->Parent(); c = c->Parent())
            if (auto* port = dynamic_cast<WebPort*>(c->Port())) {
                val element = port->Element();
                element["parentNode"].call<void>("appendChild", element);
            }
    Container().call<void>("appendChild", Element());
    SetCaption(form_.Caption());
    // The plot can be drawn on from now, as a control once its window is
    // shown; the page has no exposure events: the form paints once, here.
    for (TControl* control : form_.Components())
        if (auto* box = dynamic_cast<TPaintBox*>(control)) {
            box->Shown();
            box->Port()->Invalidate({0, 0, box->Width(), box->Height()});
        }
    form_.Paint();
    // The first paint reaches the page now, so that the form's first frame
    // shows the plot rather than an empty canvas a frame before it.
    for (TControl* control : form_.Components())
        if (auto* port = dynamic_cast<WebPaintBoxPort*>(control->Port())) port->Flush();
    val::global("window").call<void>("addEventListener", std::string("resize"),
                                     val::module_property("velkoraFit").call<val>("bind", val::null(), Id()));
    // An on-screen keyboard shrinks the visual viewport: the field typed in
    // stays in sight above it.
    const val visual = val::global("window")["visualViewport"];
    if (!visual.isUndefined() && !visual.isNull())
        visual.call<void>("addEventListener", std::string("resize"),
                          val::module_property("velkoraKeepInSight").call<val>("bind", val::null(), Id()));
    if (Framed()) return;
    if (TControl* first = form_.FirstFocus())
        if (auto* port = dynamic_cast<WebPort*>(first->Port())) port->SetFocus();
}

void WebFormPort::PressedOutsideControls()
{
    // In a frame the page has no focus until the user comes in: a press on
    // the plot brings it in, to the form's own focus.
    const val active = Document()["activeElement"];
    if (!Framed() || (!active.isNull() && !active.strictlyEquals(Document()["body"]))) return;
    if (TControl* control = form_.ActiveControl())
        if (auto* port = dynamic_cast<WebPort*>(control->Port())) {
            val options = val::object();
            options.set("preventScroll", true);
            port->Element().call<void>("focus", options);
        }
}

namespace {

// A CSS number with all the digits a double has.
std::string Css(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

double CssPixels(const val& style, const char* property)
{
    return val::global("parseFloat")(style[property]).as<double>();
}

void Place(val element, double left, double top)
{
    val style = element["style"];
    style.set("left", Css(left) + "px");
    style.set("top", Css(top) + "px");
}

void Size(val element, double width, double height)
{
    val style = element["style"];
    style.set("width", Css(width) + "px");
    style.set("height", Css(height) + "px");
}

bool TypingInField()
{
    const val active = Document()["activeElement"];
    return !active.isNull() && active["tagName"].as<std::string>() == "INPUT";
}

}  // namespace

WebFormPort::Room WebFormPort::RoomOnScreen()
{
    const val window = val::global("window");
    Room room;
    room.ratio = window["devicePixelRatio"].as<double>();
    // The layout viewport: what the page really has, which on a phone is
    // not innerWidth (that grows with content wider than the screen), and
    // which an on-screen keyboard leaves as it is (it shrinks the visual
    // viewport only).
    const val root = Document()["documentElement"];
    room.cssWidth = root["clientWidth"].as<double>();
    room.cssHeight = root["clientHeight"].as<double>();
    // Less what a notch or a home indicator takes (viewport-fit=cover).
    if (safeArea_.isNull()) {
        safeArea_ = Document().call<val>("createElement", std::string("div"));
        safeArea_.set("id", std::string("SafeArea"));
        Document()["body"].call<void>("appendChild", safeArea_);
    }
    const val insets = window.call<val>("getComputedStyle", safeArea_);
    const double left = CssPixels(insets, "paddingLeft"), top = CssPixels(insets, "paddingTop");
    room.left = std::ceil(left * room.ratio - 1e-6);
    room.top = std::ceil(top * room.ratio - 1e-6);
    room.width = static_cast<int>((room.cssWidth - left - CssPixels(insets, "paddingRight")) * room.ratio + 1e-6);
    room.height = static_cast<int>((room.cssHeight - top - CssPixels(insets, "paddingBottom")) * room.ratio + 1e-6);
    return room;
}

void WebFormPort::FitToDevicePixels()
{
    const Room room = RoomOnScreen();
    // Where a browser shrinks the layout viewport for its keyboard too: on
    // a touch screen, the same width, less height, a field being typed in.
    // Not a new shape.
    const bool keyboard = room.cssWidth == viewWidth_ && room.cssHeight < viewHeight_ && TypingInField() &&
                          val::global("window").call<val>("matchMedia", std::string("(pointer: coarse)"))["matches"]
                              .as<bool>();
    if (keyboard) return KeepFocusInSight();
    viewWidth_ = room.cssWidth;
    viewHeight_ = room.cssHeight;

    // CSS pixels around the window, around an arranged form and between its
    // growing control and the others; whole device pixels each.
    const int windowMargin = static_cast<int>(std::round(8 * room.ratio));
    const int compactMargin = static_cast<int>(std::round(4 * room.ratio));
    std::vector<ArrangementShape> shapes;
    for (const TArrangement& arrangement : form_.Arrangements) shapes.push_back(arrangement.Shape);
    const PageArrangement page = ArrangeForViewport({room.ratio, room.width, room.height, windowMargin, compactMargin,
                                                     form_.ClientWidth(), form_.ClientHeight(), shapes});
    Element()["classList"].call<void>("toggle", std::string("compact"), page.arrangement >= 0);
    if (page.arrangement < 0) return ShowWindow(room, page);
    ShowCompact(room, page, form_.Arrangements[page.arrangement], compactMargin);
    KeepFocusInSight();
}

void WebFormPort::ShowWindow(const Room& room, const PageArrangement& page)
{
    if (arranged_) {
        form_.Arrange(nullptr);
        arranged_->Port()->SetBounds(arranged_->BoundsRect());
        arranged_ = nullptr;
    }
    SetBounds(form_.BoundsRect());
    // CSS pixels per form pixel, and a margin of whole device pixels, so
    // that every plot pixel is a block of scale x scale device pixels.
    const double factor = page.windowScale / room.ratio;
    val style = Element()["style"];
    style.set("transformOrigin", std::string("0 0"));
    style.set("transform", factor == 1 ? std::string("none") : "scale(" + Css(factor) + ")");
    val outer = Container()["style"];
    outer.set("padding", Css(page.left / room.ratio) + "px");
    outer.set("paddingLeft", Css((room.left + page.left) / room.ratio) + "px");
    outer.set("paddingTop", Css((room.top + page.top) / room.ratio) + "px");
    Size(Container(), form_.ClientWidth() * factor, form_.ClientHeight() * factor);
}

void WebFormPort::ShowCompact(const Room& room, const PageArrangement& page, const TArrangement& arrangement,
                              int margin)
{
    form_.Arrange(&arrangement);
    if (arranged_ && arranged_ != arrangement.Grows) arranged_->Port()->SetBounds(arranged_->BoundsRect());
    arranged_ = arrangement.Grows;
    const double ratio = room.ratio;
    val style = Element()["style"];
    style.set("transform", std::string("none"));
    Size(Element(), page.width / ratio, page.height / ratio);
    val outer = Container()["style"];
    outer.set("padding", Css(margin / ratio) + "px");
    outer.set("paddingLeft", Css((room.left + page.left) / ratio) + "px");
    outer.set("paddingTop", Css((room.top + page.top) / ratio) + "px");
    Size(Container(), page.width / ratio, page.height / ratio);
    // The others at one CSS pixel per form pixel, their box moved to its
    // place; the growing control scaled, not redrawn.
    const TRect& area = arrangement.OthersArea;
    for (const auto& [control, place] : arrangement.Places)
        if (control->Parent() == &form_)
            if (auto* port = dynamic_cast<WebPort*>(control->Port()))
                Place(port->Element(), page.othersLeft / ratio + place.Left - area.Left,
                      page.othersTop / ratio + place.Top - area.Top);
    if (auto* port = dynamic_cast<WebPort*>(arrangement.Grows->Port())) {
        Place(port->Element(), page.growingLeft / ratio, page.growingTop / ratio);
        Size(port->Element(), page.growingSide / ratio, page.growingSide / ratio);
    }
}

void WebFormPort::KeepFocusInSight()
{
    if (!TypingInField()) return;
    val options = val::object();
    options.set("block", std::string("nearest"));
    Document()["activeElement"].call<void>("scrollIntoView", options);
}

void WebFormPort::AddLiveRegion()
{
    announcement_ = Document().call<val>("createElement", std::string("div"));
    announcement_.set("id", std::string("Announcement"));
    announcement_.call<void>("setAttribute", std::string("role"), std::string("status"));
    announcement_.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
    announcement_["classList"].call<void>("add", std::string("assistive"));
    Element().call<void>("appendChild", announcement_);
}

void WebFormPort::Announce(const std::string& text)
{
    if (announcement_.isNull()) AddLiveRegion();
    // The same text again (a text refused twice) is no change to a
    // browser: it goes out with a no-break space more or less, unspoken.
    repeat_ = text == announced_ && !repeat_;
    announced_ = text;
    announcementText_.Set(announcement_, repeat_ ? text + "\u00A0" : text);
}

void WebEditPort::SetRefused(const std::string& why)
{
    // The reason as the field's error message, not its description: a
    // browser would speak a new description beside the form's announcement.
    if (why.empty()) {
        Element().call<void>("removeAttribute", std::string("aria-invalid"));
        Element().call<void>("removeAttribute", std::string("aria-errormessage"));
        return;
    }
    const std::string id = edit_.Name + "Refused";
    if (refused_.isNull()) {
        refused_ = Document().call<val>("createElement", std::string("div"));
        refused_.set("id", id);
        refused_["classList"].call<void>("add", std::string("assistive"));
        // Beside the descriptions, in the form, so no group's text takes it in.
        TForm* form = edit_.Form();
        auto* formPort = form ? dynamic_cast<WebPort*>(form->Port()) : nullptr;
        (formPort ? formPort->Element() : Document()["body"]).call<void>("appendChild", refused_);
    }
    refusedText_.Set(refused_, why);
    Element().call<void>("setAttribute", std::string("aria-invalid"), std::string("true"));
    Element().call<void>("setAttribute", std::string("aria-errormessage"), id);
}

WebPanelPort::WebPanelPort(TPanel& panel) : WebPort(panel, "div"), panel_(panel)
{
    Element()["classList"].call<void>("add", std::string(panel.BevelOuter == bvLowered ? "panel lowered" : "panel"));
    Restyle();
}

void WebPanelPort::Restyle()
{
    WebPort::Restyle();
    Element()["style"].set("backgroundColor",
                           panel_.ParentBackground() || panel_.Color == clBtnFace ? std::string("transparent")
                                                                                  : CssColor(panel_.Color));
}

WebGroupBoxPort::WebGroupBoxPort(TGroupBox& box)
    : WebPort(box, "div"), caption_(Document().call<val>("createElement", std::string("span")))
{
    Element()["classList"].call<void>("add", std::string("groupbox"));
    Element().call<void>("setAttribute", std::string("role"), std::string("group"));
    caption_["classList"].call<void>("add", std::string("caption"));
    Element().call<void>("appendChild", caption_);
    SetCaption(box.Caption());
    Restyle();
}

void WebGroupBoxPort::SetCaption(const std::string& caption)
{
    caption_.set("textContent", caption);
    Element().call<void>("setAttribute", std::string("aria-label"), caption);
}

WebLabelPort::WebLabelPort(TLabel& label) : WebPort(label, "span")
{
    Element()["classList"].call<void>("add", std::string("label"));
    Restyle();
    SetBounds(label.BoundsRect());
    SetCaption(label.Caption());
}

void WebLabelPort::SetBounds(const TRect& bounds)
{
    // The page sizes a label to its text itself; measuring it here would
    // make the page lay itself out again on every step.
    WebPort::SetBounds(bounds);
    Element()["style"].set("width", std::string("auto"));
    Element()["style"].set("height", std::string("auto"));
}

WebEditPort::WebEditPort(TEdit& edit) : WebPort(edit, "input"), edit_(edit)
{
    Element().set("type", std::string("text"));
    // A number in the user's notation: a keyboard with the minus sign, the
    // decimal separator and E, which a phone's decimal pad may lack (iOS's
    // has no minus); no capitals, corrections or spelling marks on it.
    Element().call<void>("setAttribute", std::string("inputmode"), std::string("text"));
    Element().call<void>("setAttribute", std::string("autocapitalize"), std::string("off"));
    Element().call<void>("setAttribute", std::string("autocorrect"), std::string("off"));
    Element().set("spellcheck", false);
    Element().call<void>("setAttribute", std::string("autocomplete"), std::string("off"));
    Element().set("value", edit.Text());
    Restyle();
}

void WebEditPort::SetBounds(const TRect& bounds)
{
    WebPort::SetBounds(bounds);
    FitForTouch();
}

void WebEditPort::Restyle()
{
    WebPort::Restyle();
    FitForTouch();
}

// iOS zooms the whole page in when a field whose text is under 16 CSS pixels
// takes the focus, and it stays zoomed. On a touch screen the field's text
// is set at 16 pixels and the field scaled down to its place, so that it
// looks as it does in the window, its text fitting as there.
void WebEditPort::FitForTouch()
{
    const double size = edit_.Font.Size() * 96.0 / 72.0;
    const bool coarse =
        val::global("window").call<val>("matchMedia", std::string("(pointer: coarse)"))["matches"].as<bool>();
    const double factor = coarse && size < 16 ? size / 16 : 1;
    Element()["classList"].call<void>("toggle", std::string("touch"), factor != 1);
    val style = Element()["style"];
    style.set("fontSize", Css(factor == 1 ? size : 16) + "px");
    style.set("width", Css(edit_.Width() / factor) + "px");
    style.set("height", Css(edit_.Height() / factor) + "px");
    style.set("transformOrigin", std::string("0 0"));
    style.set("transform", factor == 1 ? std::string("none") : "scale(" + Css(factor) + ")");
}

std::string WebEditPort::Text() const { return const_cast<WebEditPort*>(this)->Element()["value"].as<std::string>(); }

// Setting the text from code runs no handler: exits fire on focus moves only.
void WebEditPort::SetText(const std::string& text)
{
    static const val value("value");  // made once, as in TextNode::Set
    Element().set(value, text);
}

WebButtonPort::WebButtonPort(TButton& button) : WebPort(button, "button"), button_(button)
{
    Element().set("type", std::string("button"));
    SetCaption(button.Caption());
    // Enter (either one) and Space press a focused button by the page's own
    // rules; every press comes as a click.
    Listen("click", "velkoraClick");
    Restyle();
}

void WebButtonPort::OnClick()
{
    if (TForm* form = button_.Form()) form->ButtonPressed(button_);
    else button_.Click();
}

WebPaintBoxPort::WebPaintBoxPort(TPaintBox& box) : WebPort(box, "canvas"), box_(box)
{
    Element().set("width", box.Width());
    Element().set("height", box.Height());
    Element().call<void>("setAttribute", std::string("role"), std::string("img"));
    Listen("pointermove", "velkoraPointer");
    Listen("pointerdown", "velkoraPointer");
    rgba_.assign(static_cast<size_t>(box.Width()) * box.Height() * 4, 255);
}

void WebPaintBoxPort::Invalidate(const TRect& r)
{
    if (dirty_.Width() <= 0 || dirty_.Height() <= 0) dirty_ = r;
    else dirty_ = {std::min(dirty_.Left, r.Left), std::min(dirty_.Top, r.Top), std::max(dirty_.Right, r.Right),
                   std::max(dirty_.Bottom, r.Bottom)};
    if (flushPending_) return;
    flushPending_ = true;
    val::global("requestAnimationFrame")(val::module_property("velkoraFlush").call<val>("bind", val::null(), Id()));
}

void WebPaintBoxPort::Flush()
{
    flushPending_ = false;
    const TCanvas& canvas = *box_.Canvas();
    const int width = canvas.Width(), height = canvas.Height();
    if (static_cast<size_t>(width) * height * 4 != rgba_.size()) return;
    const TRect r{std::max(dirty_.Left, 0), std::max(dirty_.Top, 0), std::min<int32_t>(dirty_.Right, width),
                  std::min<int32_t>(dirty_.Bottom, height)};
    dirty_ = {};
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    // 0xAARRGGBB words to the page's R, G, B, A bytes: WebAssembly is little
    // endian, so that is the word 0xAABBGGRR, one store a pixel.
    for (int y = r.Top; y < r.Bottom; ++y) {
        const uint32_t* from = canvas.Bits() + static_cast<size_t>(y) * width;
        uint8_t* to = rgba_.data() + (static_cast<size_t>(y) * width) * 4;
        for (int x = r.Left; x < r.Right; ++x) {
            const uint32_t p = from[x];
            const uint32_t word = 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
            std::memcpy(to + 4 * x, &word, sizeof word);
        }
    }
    const val bytes = val::global("Uint8ClampedArray")
                          .new_(val::module_property("HEAPU8")["buffer"], reinterpret_cast<uintptr_t>(rgba_.data()),
                                rgba_.size());
    const val image = val::global("ImageData").new_(bytes, width, height);
    Element().call<val>("getContext", std::string("2d"))
        .call<void>("putImageData", image, 0, 0, r.Left, r.Top, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
}

void WebPaintBoxPort::OnPointer(val event)
{
    // The pointer's place in canvas pixels, whatever the page's zoom: each
    // canvas pixel owns the square it covers.
    const val rect = Element().call<val>("getBoundingClientRect");
    const double scaleX = box_.Width() / rect["width"].as<double>();
    const double scaleY = box_.Height() / rect["height"].as<double>();
    const double x = (event["clientX"].as<double>() - rect["left"].as<double>()) * scaleX;
    const double y = (event["clientY"].as<double>() - rect["top"].as<double>()) * scaleY;
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    // A button pressed over the plot keeps its moves coming while it is
    // held, off the plot too, as on the desktop.
    const val pointer = event["pointerId"];
    if (event["type"].as<std::string>() == "pointerdown") Element().call<void>("setPointerCapture", pointer);
    const bool inside = px >= 0 && py >= 0 && px < box_.Width() && py < box_.Height();
    if (!inside && !Element().call<bool>("hasPointerCapture", pointer)) return;
    box_.MouseMove(0, px, py);
}

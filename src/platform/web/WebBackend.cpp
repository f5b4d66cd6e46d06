#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <map>

#include "Backend.h"
#include "PortFactory.h"
#include "FontFaces.h"
#include "FormatSettings.h"
#include "TFont.h"
#include "WebControls.h"

using emscripten::val;

namespace {

val Create(const char* tag, const char* id = nullptr)
{
    val element = Document().call<val>("createElement", std::string(tag));
    if (id) element.set("id", std::string(id));
    return element;
}

// An element with its children, built node by node: the page sets no
// markup from text (a school's Trusted Types policy refuses innerHTML).
val Append(val parent, val child)
{
    parent.call<void>("appendChild", child);
    return child;
}

val CreateWith(const char* tag, const char* id, const char* className, const std::string& text = std::string())
{
    val element = Create(tag, id);
    if (className) element.set("className", std::string(className));
    if (!text.empty()) element.set("textContent", text);
    return element;
}

// The stop sign of the desktop's error box.
val StopSign()
{
    const std::string svg = "http://www.w3.org/2000/svg";
    const auto make = [&](const char* tag, std::initializer_list<std::pair<const char*, const char*>> attributes) {
        val element = Document().call<val>("createElementNS", svg, std::string(tag));
        for (const auto& [name, value] : attributes)
            element.call<void>("setAttribute", std::string(name), std::string(value));
        return element;
    };
    val sign = make("svg", {{"viewBox", "0 0 32 32"}, {"width", "32"}, {"height", "32"}, {"aria-hidden", "true"}});
    Append(sign, make("circle", {{"cx", "16"}, {"cy", "16"}, {"r", "15"}, {"fill", "#d32f2f"}}));
    Append(sign, make("path", {{"d", "M10 10 L22 22 M22 10 L10 22"}, {"stroke", "white"}, {"stroke-width", "3.5"},
                               {"stroke-linecap", "round"}}));
    return sign;
}

// The browser's language: its decimal symbol, as the number format of that
// language writes 1.5 (a tag Intl refuses gives way, site/fallbacks.js).
char BrowserDecimalSeparator()
{
    const val parts = val::global("Intl")["NumberFormat"].new_(val::module_property("velkoraNumberLocale")())
                          .call<val>("formatToParts", 1.5);
    const int count = parts["length"].as<int>();
    for (int i = 0; i < count; ++i)
        if (parts[i]["type"].as<std::string>() == "decimal")
            return SeparatorForDecimalSymbol(parts[i]["value"].as<std::string>().c_str());
    return '.';
}

class WebBackend : public Backend {
public:
    std::unique_ptr<ControlPort> CreatePort(TControl& control) override
    {
        return MakePort<WebFormPort, WebPanelPort, WebGroupBoxPort, WebLabelPort, WebEditPort,
                        WebButtonPort, WebPaintBoxPort>(control);
    }

    // A modal dialog of the page (site/errorbox.js): the rest of the page
    // takes no input while it is open, and the focus goes back where it was
    // when it closes. A dialog, not an alertdialog: a screen reader reads an
    // alert's whole box as it appears and then again with the focus on OK
    // (Orca in Chromium three times over); a dialog is read once, its name,
    // its description and the focused button. The role is set for browsers
    // whose <dialog> is an unknown element.
    void ShowErrorBox(const std::string& title, const std::string& text) override
    {
        val dialog = Document().call<val>("getElementById", std::string("ErrorBox"));
        if (dialog.isNull()) {
            dialog = Create("dialog", "ErrorBox");
            dialog.call<void>("setAttribute", std::string("role"), std::string("dialog"));
            dialog.call<void>("setAttribute", std::string("aria-labelledby"), std::string("ErrorBoxTitle"));
            dialog.call<void>("setAttribute", std::string("aria-describedby"), std::string("ErrorBoxText"));
            Append(dialog, CreateWith("div", "ErrorBoxTitle", "title"));
            val body = Append(dialog, CreateWith("div", nullptr, "body"));
            Append(body, StopSign());
            Append(body, CreateWith("p", "ErrorBoxText", nullptr));
            val buttons = Append(dialog, CreateWith("div", nullptr, "buttons"));
            val ok = Append(buttons, CreateWith("button", "ErrorBoxOK", nullptr, "OK"));
            ok.set("type", std::string("button"));
            Document()["body"].call<void>("appendChild", dialog);
            dialog.call<void>("addEventListener", std::string("close"), val::module_property("velkoraErrorBoxClosed"));
        }
        if (dialog["open"].as<bool>()) return;  // one box at a time, as a modal box on the desktop
        returnFocus_ = Document()["activeElement"];
        Document().call<val>("getElementById", std::string("ErrorBoxTitle")).set("textContent", title);
        Document().call<val>("getElementById", std::string("ErrorBoxText")).set("textContent", text);
        val::module_property("velkoraShowModal")(dialog);
        Document().call<val>("getElementById", std::string("ErrorBoxOK")).call<void>("focus");
    }

    void ErrorBoxClosed()
    {
        if (!returnFocus_.isNull() && !returnFocus_.isUndefined() && returnFocus_["isConnected"].as<bool>())
            returnFocus_.call<void>("focus");
        returnFocus_ = val::null();
    }

    int Run(int&, char**, const FormFactory& createForm) override
    {
        createForm_ = createForm;
        SetScreenPixelsPerInch(96);
        // The form's own texts in the faces the plot is drawn with, from the
        // same font files: the page loads no other fonts. The form is built
        // once they are ready, so its first frame is laid out in them.
        val loaded = val::array();
        // Faces that share a file share one copy of its bytes.
        std::map<const unsigned char*, val> copies;
        for (const NamedFace& face : NamedFaces()) {
            for (const FontFile* file : {&face.regular, &face.bold}) {
                auto copy = copies.find(file->data);
                if (copy == copies.end())
                    copy = copies.emplace(file->data, val(emscripten::typed_memory_view(file->size, file->data))
                                                          .call<val>("slice")["buffer"]).first;
                val descriptors = val::object();
                descriptors.set("weight", std::string(file == &face.bold ? "bold" : "normal"));
                val fontFace = val::global("FontFace").new_(std::string(face.faceName), copy->second, descriptors);
                Document()["fonts"].call<void>("add", fontFace);
                loaded.call<void>("push", fontFace.call<val>("load"));
            }
        }
        val::global("Promise").call<val>("all", loaded).call<val>("then", val::module_property("velkoraStart"));
        return 0;
    }

    // The form goes once the handler that asked has returned.
    void Terminate() override { emscripten_async_call([](void*) { Instance().End(); }, nullptr, 0); }

    void Start()
    {
        val ended = Document().call<val>("getElementById", std::string("Ended"));
        if (!ended.isNull()) ended.call<void>("remove");
        SetDecimalSeparator(BrowserDecimalSeparator());
        form_ = createForm_();
        form_->Show();
        // The page waits for this to do what can wait until the form is up.
        Document().call<bool>("dispatchEvent", val::global("Event").new_(std::string("velkora-shown")));
    }

    // "Beenden": the form is replaced by a note and a button that starts
    // the program again.
    void End()
    {
        if (!form_) return;
        form_.reset();
        val note = Create("div", "Ended");
        Append(note, CreateWith("p", nullptr, nullptr, "Velkora wurde beendet."));
        val button = Append(note, CreateWith("button", "Restart", nullptr, "Neu starten"));
        button.set("type", std::string("button"));
        Document()["body"].call<val>("querySelector", std::string("#Velkora")).call<void>("appendChild", note);
        button.call<void>("addEventListener", std::string("click"), val::module_property("velkoraRestart"));
        button.call<void>("focus");
    }

    static WebBackend& Instance()
    {
        static WebBackend backend;
        return backend;
    }

private:
    FormFactory createForm_;
    std::unique_ptr<TForm> form_;
    val returnFocus_ = val::null();
};

template <typename Port> Port* PortOf(int id) { return dynamic_cast<Port*>(WebPort::Find(id)); }

// Listeners are bound to a port's number; the page adds its own argument
// (the event, or the frame's time) after it.
void OnClick(int id, val)
{
    if (auto* port = WebPort::Find(id)) port->OnClick();
}

void OnFocus(int id, val)
{
    if (auto* port = WebPort::Find(id)) port->OnFocus();
}

void OnPointer(int id, val event)
{
    if (auto* port = WebPort::Find(id)) port->OnPointer(event);
}

void OnKeyDown(int id, val event)
{
    if (auto* port = WebPort::Find(id)) port->OnKeyDown(event);
}

void OnFit(int id, val)
{
    if (auto* port = PortOf<WebFormPort>(id)) port->FitToDevicePixels();
}

void OnKeepInSight(int id, val)
{
    if (auto* port = PortOf<WebFormPort>(id)) port->KeepFocusInSight();
}

void OnFlush(int id, val)
{
    if (auto* port = PortOf<WebPaintBoxPort>(id)) port->Flush();
}

void KeepFocus(int id, val event)
{
    // Fields and buttons take the focus by a press; anything else keeps it.
    const std::string tag = event["target"]["tagName"].as<std::string>();
    if (tag == "INPUT" || tag == "BUTTON") return;
    event.call<void>("preventDefault");
    if (auto* port = PortOf<WebFormPort>(id)) port->PressedOutsideControls();
}

void ErrorBoxClosed(val) { WebBackend::Instance().ErrorBoxClosed(); }

void Restart(val) { WebBackend::Instance().Start(); }

}  // namespace

Backend& TheBackend() { return WebBackend::Instance(); }

EMSCRIPTEN_BINDINGS(velkora_web)
{
    emscripten::function("velkoraClick", &OnClick);
    emscripten::function("velkoraFocus", &OnFocus);
    emscripten::function("velkoraPointer", &OnPointer);
    emscripten::function("velkoraFlush", &OnFlush);
    emscripten::function("velkoraKeyDown", &OnKeyDown);
    emscripten::function("velkoraFit", &OnFit);
    emscripten::function("velkoraKeepInSight", &OnKeepInSight);
    emscripten::function("velkoraKeepFocus", &KeepFocus);
    emscripten::function("velkoraErrorBoxClosed", &ErrorBoxClosed);
    emscripten::function("velkoraRestart", &Restart);
    emscripten::function("velkoraStart", &Restart);
}

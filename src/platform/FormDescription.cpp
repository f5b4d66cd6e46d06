#include "FormDescription.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <memory>

#include "TButton.h"
#include "TEdit.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPanel.h"

// Properties are set in the order the description gives them.
using json = nlohmann::ordered_json;

namespace {

[[noreturn]] void Fail(const std::string& what) { throw FormDescriptionError("Formularbeschreibung: " + what); }

TColor ColorOf(const json& value)
{
    static const std::map<std::string, TColor> named{
        {"clBlack", clBlack}, {"clWhite", clWhite},   {"clRed", clRed},         {"clBlue", clBlue},
        {"clGreen", clGreen}, {"clSilver", clSilver}, {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace}};
    const std::string text = value.get<std::string>();
    if (const auto it = named.find(text); it != named.end()) return it->second;
    if (text.size() == 9 && text[0] == '$') {
        size_t used = 0;
        const unsigned long bits = std::stoul(text.substr(1), &used, 16);
        if (used == 8) return static_cast<TColor>(bits);
    }
    Fail("unbekannte Farbe " + text);
}

void ReadFont(TFont& font, const json& description)
{
    for (const auto& [key, value] : description.items()) {
        if (key == "name") font.Name = value.get<std::string>();
        else if (key == "size") font.SetSize(value.get<int>());
        else if (key == "color") font.Color = ColorOf(value);
        else if (key == "style") {
            font.Style = 0;
            for (const auto& style : value) {
                const std::string s = style.get<std::string>();
                if (s == "fsBold") font.Style |= fsBold;
                else if (s == "fsItalic") font.Style |= fsItalic;
                else if (s == "fsUnderline") font.Style |= fsUnderline;
                else if (s == "fsStrikeOut") font.Style |= fsStrikeOut;
                else Fail("unbekannter Schriftstil " + s);
            }
        } else Fail("unbekannte Schrifteigenschaft " + key);
    }
}

std::unique_ptr<TControl> MakeControl(const std::string& className)
{
    if (className == "TPanel") return std::make_unique<TPanel>();
    if (className == "TGroupBox") return std::make_unique<TGroupBox>();
    if (className == "TLabel") return std::make_unique<TLabel>();
    if (className == "TEdit") return std::make_unique<TEdit>();
    if (className == "TButton") return std::make_unique<TButton>();
    if (className == "TPaintBox") return std::make_unique<TPaintBox>();
    Fail("unbekannte Klasse " + className);
}

class Reader {
public:
    Reader(const std::vector<FieldBinding>& fields, const std::vector<HandlerBinding>& handlers)
    {
        for (const auto& f : fields) fields_.emplace(f.name, &f);
        for (const auto& h : handlers) handlers_.emplace(h.name, &h.handler);
    }

    void ReadForm(TForm& form, const json& d)
    {
        for (const auto& [key, value] : d.items()) {
            if (key == "class" || key == "controls") continue;
            if (key == "clientWidth") form.SetBounds(form.Left(), form.Top(), value.get<int>(), form.Height());
            else if (key == "clientHeight") form.SetBounds(form.Left(), form.Top(), form.Width(), value.get<int>());
            else if (key == "borderStyle") {
                const std::string style = value.get<std::string>();
                if (style != "bsSingle" && style != "bsSizeable") Fail("unbekannter Rahmen " + style);
                form.BorderStyle = style == "bsSingle" ? bsSingle : bsSizeable;
            } else if (key == "events") {
                for (const auto& [event, handler] : value.items()) {
                    if (event == "OnCreate") form.OnCreate = Notify(handler);
                    else if (event == "OnPaint") form.OnPaint = Notify(handler);
                    else Fail("unbekanntes Ereignis " + event + " des Formulars");
                }
            } else ReadCommon(form, key, value);
        }
        if (d.contains("controls")) ReadControls(form, d["controls"]);
        for (const auto& [name, field] : fields_)
            if (!bound_.count(name)) Fail("kein Steuerelement für das Feld " + name);
    }

private:
    TNotifyEvent Notify(const json& name)
    {
        const auto* h = Find(name.get<std::string>());
        if (const auto* notify = std::get_if<TNotifyEvent>(h)) return *notify;
        Fail("Behandlung " + name.get<std::string>() + " passt nicht zum Ereignis");
    }

    TMouseMoveEvent MouseMove(const json& name)
    {
        const auto* h = Find(name.get<std::string>());
        if (const auto* move = std::get_if<TMouseMoveEvent>(h)) return *move;
        Fail("Behandlung " + name.get<std::string>() + " passt nicht zum Ereignis");
    }

    const std::variant<TNotifyEvent, TMouseMoveEvent>* Find(const std::string& name)
    {
        const auto it = handlers_.find(name);
        if (it == handlers_.end()) Fail("unbekannte Behandlung " + name);
        return it->second;
    }

    // Properties every control has.
    void ReadCommon(TControl& control, const std::string& key, const json& value)
    {
        if (key == "name") control.Name = value.get<std::string>();
        else if (key == "caption") control.SetCaption(value.get<std::string>());
        else if (key == "color") control.Color = ColorOf(value);
        else if (key == "font") {
            ReadFont(control.Font, value);
            control.ParentFont = false;
        } else if (key == "tabOrder") control.TabOrder = value.get<int>();
        else if (key == "accessibleName") control.AccessibleName = value.get<std::string>();
        else if (key == "align") {
            const std::string align = value.get<std::string>();
            if (align != "alLeft" && align != "alNone") Fail("unbekannte Ausrichtung " + align);
            control.Align = align == "alLeft" ? alLeft : alNone;
        } else if (key == "bounds") {
            if (!value.is_array() || value.size() != 4) Fail("bounds braucht [left, top, width, height]");
            control.SetBounds(value[0].get<int>(), value[1].get<int>(), value[2].get<int>(), value[3].get<int>());
        } else Fail("unbekannte Eigenschaft " + key + " von " + control.Name);
    }

    void ReadControls(TControl& parent, const json& list)
    {
        for (const json& d : list) {
            TControl& control = *parent.Insert(MakeControl(d.at("class").get<std::string>()));
            // The name for what is said about the control, and the font that
            // its caption and everything below it take, come first.
            if (d.contains("name")) ReadCommon(control, "name", d["name"]);
            if (d.contains("font")) ReadCommon(control, "font", d["font"]);
            for (const auto& [key, value] : d.items()) {
                if (key == "class" || key == "controls" || key == "font" || key == "name") continue;
                if (key == "text") {
                    auto* edit = dynamic_cast<TEdit*>(&control);
                    if (!edit) Fail("text gibt es nur für TEdit");
                    edit->SetText(value.get<std::string>());
                } else if (key == "bevelOuter") {
                    auto* panel = dynamic_cast<TPanel*>(&control);
                    const std::string bevel = value.get<std::string>();
                    if (!panel || (bevel != "bvRaised" && bevel != "bvLowered" && bevel != "bvNone"))
                        Fail("bevelOuter " + bevel);
                    panel->BevelOuter = bevel == "bvRaised" ? bvRaised : bevel == "bvLowered" ? bvLowered : bvNone;
                } else if (key == "events") {
                    for (const auto& [event, handler] : value.items()) BindEvent(control, event, handler);
                } else ReadCommon(control, key, value);
            }
            if (const auto it = fields_.find(control.Name); it != fields_.end()) {
                if (!it->second->bind(control)) Fail("Feld " + control.Name + " hat eine andere Klasse");
                bound_.insert(control.Name);
            }
            if (d.contains("controls")) ReadControls(control, d["controls"]);
        }
    }

    void BindEvent(TControl& control, const std::string& event, const json& handler)
    {
        if (event == "OnClick") {
            if (auto* button = dynamic_cast<TButton*>(&control)) return void(button->OnClick = Notify(handler));
        } else if (event == "OnExit") {
            if (auto* edit = dynamic_cast<TEdit*>(&control)) return void(edit->OnExit = Notify(handler));
        } else if (event == "OnMouseMove") {
            if (auto* box = dynamic_cast<TPaintBox*>(&control)) return void(box->OnMouseMove = MouseMove(handler));
        }
        Fail("kein Ereignis " + event + " an " + control.Name);
    }

    std::map<std::string, const FieldBinding*> fields_;
    std::map<std::string, const std::variant<TNotifyEvent, TMouseMoveEvent>*> handlers_;
    std::set<std::string> bound_;
};

}  // namespace

void ReadFormDescription(TForm& form, std::string_view description, const std::vector<FieldBinding>& fields,
                         const std::vector<HandlerBinding>& handlers)
{
    json d;
    try {
        d = json::parse(description);
        Reader(fields, handlers).ReadForm(form, d);
    } catch (const json::exception& e) {
        Fail(e.what());
    }
}

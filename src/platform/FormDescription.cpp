/*
 * Builds a form from a description tree: its properties, its controls with their children, the
 * event handlers and the named arrangements. ReadFormDescription makes a Reader, whose ReadForm
 * sets the form's own properties, then walks the controls depth first, and after that reads the
 * arrangements, which look controls up by name. Small converters (Text, Int, ColorOf, Bounds)
 * check the kind of a value before it is used, and unknown keys, classes and handlers end the
 * reading through Fail. The Reader shares its name tables for fields and handlers among its
 * methods and notes which fields found a control, so that a field left without one is reported at
 * the end.
 */
#include "FormDescription.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <span>

#include "TButton.h"
#include "TEdit.h"
#include "TGroupBox.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TPanel.h"

// Searches the members in order, so the first of two equal keys wins. Null means either that the
// key is absent or that this value is not an object. The pointer leads into the description itself
// and lives no longer than it does.
const FormValue* FormValue::Find(std::string_view key) const
{
    if (kind != kObject) return nullptr;
    for (std::size_t i = 0; i < size; ++i)
        if (members[i].key == key) return &members[i].value;
    return nullptr;
}

// Properties are set in the order the description gives them.

namespace {

// Being noreturn, it lets functions with a result end in a call to it without a return statement.
[[noreturn]] void Fail(const std::string& what) { throw FormDescriptionError("Formularbeschreibung: " + what); }

// Needs arrangement.Name, so the name has to be set before anything that can fail for that
// arrangement.
[[noreturn]] void FailIn(const TArrangement& arrangement, const std::string& what)
{
    Fail("Anordnung " + arrangement.Name + ": " + what);
}

std::string Text(const FormValue& value)
{
    if (value.kind != FormValue::kText) Fail("Text erwartet");
    return std::string(value.text);
}

int Int(const FormValue& value)
{
    // The range is checked before the cast, so a number too large for an int is refused instead of
    // being changed by the narrowing.
    if (value.kind != FormValue::kNumber || value.number < INT32_MIN || value.number > INT32_MAX)
        Fail("ganze Zahl erwartet");
    return static_cast<int>(value.number);
}

// An object's members, a list's items.
std::span<const FormMember> Members(const FormValue& value)
{
    if (value.kind != FormValue::kObject) Fail("Objekt erwartet");
    // The span only borrows the description's array; nothing is copied.
    return {value.members, value.size};
}

std::span<const FormValue> Items(const FormValue& value)
{
    if (value.kind != FormValue::kList) Fail("Liste erwartet");
    return {value.items, value.size};
}

// Takes one of the listed names or "$" with eight hexadecimal digits: "$00FF8000" gives the value
// 0x00FF8000. Names are compared with regard to case.
TColor ColorOf(const FormValue& value)
{
    static const std::map<std::string, TColor> named{
        {"clBlack", clBlack}, {"clWhite", clWhite},   {"clRed", clRed},         {"clBlue", clBlue},
        {"clGreen", clGreen}, {"clSilver", clSilver}, {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace}};
    const std::string text = Text(value);
    if (const auto it = named.find(text); it != named.end()) return it->second;
    if (text.size() == 9 && text[0] == '$') {
        size_t used = 0;
        const unsigned long bits = std::stoul(text.substr(1), &used, 16);
        // stoul stops at the first character that is no hexadecimal digit and puts the number of
        // characters it took in used. For "$12345G00" that is 5, so the text goes on to Fail
        // instead of passing as 0x12345.
        if (used == 8) return static_cast<TColor>(bits);
    }
    Fail("unbekannte Farbe " + text);
}

// Changes only what the description mentions; properties not given keep the value the font already
// has.
void ReadFont(TFont& font, const FormValue& description)
{
    for (const auto& [key, value] : Members(description)) {
        if (key == "name") font.Name = Text(value);
        else if (key == "size") font.SetSize(Int(value));
        else if (key == "color") font.Color = ColorOf(value);
        else if (key == "style") {
            // The list replaces the style as a whole, so an empty list clears it. Each entry then
            // adds its flag, and naming one twice does no harm.
            font.Style = 0;
            for (const auto& style : Items(value)) {
                const std::string s = Text(style);
                if (s == "fsBold") font.Style |= fsBold;
                else if (s == "fsItalic") font.Style |= fsItalic;
                else if (s == "fsUnderline") font.Style |= fsUnderline;
                else if (s == "fsStrikeOut") font.Style |= fsStrikeOut;
                else Fail("unbekannter Schriftstil " + s);
            }
        } else Fail("unbekannte Schrifteigenschaft " + std::string(key));
    }
}

// The classes a description can name. A new kind of control needs a line here, and one in
// BindEvent if it has events of its own.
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

// Holds the state of one reading. It keeps pointers into the two binding lists, so both must
// outlive it.
class Reader {
public:
    Reader(const std::vector<FieldBinding>& fields, const std::vector<HandlerBinding>& handlers)
    {
        // emplace leaves an existing entry alone: of two bindings with the same name the first
        // counts.
        for (const auto& f : fields) fields_.emplace(f.name, &f);
        for (const auto& h : handlers) handlers_.emplace(h.name, &h.handler);
    }

    void ReadForm(TForm& form, const FormValue& d)
    {
        for (const auto& [key, value] : Members(d)) {
            // These keys are passed over wherever they stand: the controls and arrangements are
            // read after the loop, and the form's class is accepted without being looked at.
            if (key == "class" || key == "controls" || key == "arrangements") continue;
            // Width and height are set separately, each passing the other three values through, so
            // the two keys can come in either order or alone.
            if (key == "clientWidth") form.SetBounds(form.Left(), form.Top(), Int(value), form.Height());
            else if (key == "clientHeight") form.SetBounds(form.Left(), form.Top(), form.Width(), Int(value));
            else if (key == "borderStyle") {
                const std::string style = Text(value);
                if (style != "bsSingle" && style != "bsSizeable") Fail("unbekannter Rahmen " + style);
                form.BorderStyle = style == "bsSingle" ? bsSingle : bsSizeable;
            } else if (key == "events") {
                for (const auto& [event, handler] : Members(value)) {
                    if (event == "OnCreate") form.OnCreate = Notify(handler);
                    else if (event == "OnPaint") form.OnPaint = Notify(handler);
                    else Fail("unbekanntes Ereignis " + std::string(event) + " des Formulars");
                }
            } else ReadCommon(form, key, value);
        }
        // Controls must come before arrangements, because an arrangement finds its controls by
        // name in the finished form and takes the growing side from their bounds.
        if (const FormValue* controls = d.Find("controls")) ReadControls(form, *controls);
        if (const FormValue* arrangements = d.Find("arrangements")) ReadArrangements(form, *arrangements);
        // Only after all controls are read can a missing one be told from one that comes later.
        // Without this check the program would go on with a field that was not bound to a control.
        for (const auto& [name, field] : fields_)
            if (!bound_.count(name)) Fail("kein Steuerelement für das Feld " + name);
    }

private:
    TNotifyEvent Notify(const FormValue& name)
    {
        const auto* h = Find(Text(name));
        // get_if gives null when the binding holds the other event type, so a mouse-move handler
        // named for a click is reported here. The handler is returned as a copy.
        if (const auto* notify = std::get_if<TNotifyEvent>(h)) return *notify;
        Fail("Behandlung " + Text(name) + " passt nicht zum Ereignis");
    }

    TMouseMoveEvent MouseMove(const FormValue& name)
    {
        const auto* h = Find(Text(name));
        if (const auto* move = std::get_if<TMouseMoveEvent>(h)) return *move;
        Fail("Behandlung " + Text(name) + " passt nicht zum Ereignis");
    }

    const std::variant<TNotifyEvent, TMouseMoveEvent>* Find(const std::string& name)
    {
        const auto it = handlers_.find(name);
        if (it == handlers_.end()) Fail("unbekannte Behandlung " + name);
        return it->second;
    }

    // Named sets of places for controls that exist by then, each with the
    // control that grows, where the others go, and when it serves.
    static void ReadArrangements(TForm& form, const FormValue& list)
    {
        for (const auto& [name, members] : Members(list)) {
            // The reference points into the form's own list. It stays valid for the whole pass,
            // since the next entry is added only when this one is done.
            TArrangement& arrangement = form.Arrangements.emplace_back();
            arrangement.Name = std::string(name);
            const auto control = [&](std::string_view controlName) {
                TControl* found = form.FindComponent(std::string(controlName));
                if (!found) FailIn(arrangement, "kein Steuerelement " + std::string(controlName));
                return found;
            };
            ArrangementShape& shape = arrangement.Shape;
            bool othersGiven = false;
            // Only "when", "grows" and "others" have a meaning of their own; any other key is
            // taken as the name of a control, with its bounds as the value.
            for (const auto& [key, value] : Members(members)) {
                if (key == "when") shape.when = Qualifiers(arrangement, value);
                else if (key == "grows") arrangement.Grows = control(Text(value));
                else if (key == "others") {
                    static const std::map<std::string, OthersSide> sides{
                        {"left", OthersSide::kLeft}, {"right", OthersSide::kRight},
                        {"above", OthersSide::kAbove}, {"below", OthersSide::kBelow}};
                    const auto side = sides.find(Text(value));
                    if (side == sides.end()) FailIn(arrangement, "others ist left, right, above oder below, nicht " + Text(value));
                    shape.others = side->second;
                    // Kept apart from shape.others, which does not show by itself whether the
                    // description set it.
                    othersGiven = true;
                } else arrangement.Places.emplace_back(control(key), Bounds(value));
            }
            // The checks wait until all keys are read, because "grows" may come after the places
            // it is compared with.
            TControl* grows = arrangement.Grows;
            if (!grows) FailIn(arrangement, "grows fehlt: welches Steuerelement den Platz nimmt");
            if (!othersGiven) FailIn(arrangement, "others fehlt: wohin die übrigen Steuerelemente gehen");
            if (grows->Parent() != &form) FailIn(arrangement, grows->Name + " wächst, ist aber kein eigenes Steuerelement des Formulars");
            // The size tested is the one read with the controls. Width and height must be equal
            // and positive, since a single number, growingSide, stands for both.
            if (grows->Width() != grows->Height() || grows->Width() <= 0)
                FailIn(arrangement, grows->Name + " wächst nur quadratisch");
            shape.growingSide = grows->Width();
            for (const auto& [placed, place] : arrangement.Places) {
                if (placed == grows) FailIn(arrangement, grows->Name + " wächst und hat darum keinen Platz");
                // The place stays in the list, but only the form's own children count towards the
                // area of the others.
                if (placed->Parent() != &form) continue;
                TRect& area = arrangement.OthersArea;
                // Grows the area to the smallest rectangle around the places. [10, 20, 100, 40]
                // and [50, 80, 150, 20] have the edges 10, 20, 110, 60 and 50, 80, 200, 100;
                // together they give 10, 20, 200, 100, so othersWidth is 190 and othersHeight 80.
                // An area still without width is replaced, not widened, so the empty start adds no
                // corner of its own.
                area = area.Width() <= 0 ? place
                                         : TRect{std::min(area.Left, place.Left), std::min(area.Top, place.Top),
                                                 std::max(area.Right, place.Right), std::max(area.Bottom, place.Bottom)};
            }
            shape.othersWidth = static_cast<int>(arrangement.OthersArea.Width());
            shape.othersHeight = static_cast<int>(arrangement.OthersArea.Height());
        }
    }

    // "when": the qualifiers of the room an arrangement serves (PageArrangement.h).
    static ArrangementQualifiers Qualifiers(const TArrangement& arrangement, const FormValue& value)
    {
        // Conditions that are not given keep the defaults of ArrangementQualifiers.
        ArrangementQualifiers when;
        for (const auto& [key, given] : Members(value)) {
            if (key == "orientation") {
                const std::string orientation = Text(given);
                if (orientation != "portrait" && orientation != "landscape")
                    FailIn(arrangement, "orientation ist portrait oder landscape, nicht " + orientation);
                when.orientation = orientation == "portrait" ? ArrangementQualifiers::kPortrait
                                                             : ArrangementQualifiers::kLandscape;
                continue;
            }
            // Picks the field the key stands for, so the three minimums share one reading and one
            // check for negative values.
            int* least = key == "minWidth"           ? &when.minWidth
                         : key == "minHeight"        ? &when.minHeight
                         : key == "minSmallestWidth" ? &when.minSmallestWidth
                                                     : nullptr;
            if (!least) FailIn(arrangement, "unbekannte Bedingung " + std::string(key));
            *least = Int(given);
            if (*least < 0) FailIn(arrangement, std::string(key) + " ist negativ");
        }
        return when;
    }

    static TRect Bounds(const FormValue& value)
    {
        // Turns position and size into edges: [10, 20, 100, 40] becomes left 10, top 20, right
        // 110, bottom 60.
        if (value.kind != FormValue::kList || value.size != 4) Fail("bounds braucht [left, top, width, height]");
        const int left = Int(value.items[0]), top = Int(value.items[1]);
        // Edges wrap as the control's own do (TControl::SetBounds).
        return {left, top, Wrap32(left) + Int(value.items[2]), Wrap32(top) + Int(value.items[3])};
    }

    // Properties every control has.
    void ReadCommon(TControl& control, std::string_view key, const FormValue& value)
    {
        if (key == "name") control.Name = Text(value);
        else if (key == "caption") control.SetCaption(Text(value));
        else if (key == "color") control.Color = ColorOf(value);
        else if (key == "font") {
            ReadFont(control.Font, value);
            // A font in the description, even one that sets a single property, ends the use of the
            // parent's font.
            control.ParentFont = false;
        } else if (key == "tabOrder") control.TabOrder = Int(value);
        else if (key == "accessibleName") control.AccessibleName = Text(value);
        else if (key == "align") {
            const std::string align = Text(value);
            if (align != "alLeft" && align != "alNone") Fail("unbekannte Ausrichtung " + align);
            control.Align = align == "alLeft" ? alLeft : alNone;
        } else if (key == "bounds") {
            const TRect b = Bounds(value);
            // SetBounds takes a size, so the edges from Bounds are turned back into width and
            // height.
            control.SetBounds(b.Left, b.Top, static_cast<int>(b.Width()), static_cast<int>(b.Height()));
        } else Fail("unbekannte Eigenschaft " + std::string(key) + " von " + control.Name);
    }

    // Creates the controls of one list in its order and calls itself for their children. The
    // parent is already in the form and has its properties by then.
    void ReadControls(TControl& parent, const FormValue& list)
    {
        for (const FormValue& d : Items(list)) {
            const FormValue* className = d.Find("class");
            if (!className) Fail("Steuerelement ohne class");
            // Ownership passes to the parent at once; the reference is used from here on. The
            // control is thus in the tree before its first property is set.
            TControl& control = *parent.Insert(MakeControl(Text(*className)));
            // The name for what is said about the control, and the font that
            // its caption and everything below it take, come first.
            if (const FormValue* name = d.Find("name")) ReadCommon(control, "name", *name);
            if (const FormValue* font = d.Find("font")) ReadCommon(control, "font", *font);
            for (const auto& [key, value] : Members(d)) {
                if (key == "class" || key == "controls" || key == "font" || key == "name") continue;
                if (key == "text") {
                    // The cast doubles as the class check: null means the property was given to a
                    // control that does not have it.
                    auto* edit = dynamic_cast<TEdit*>(&control);
                    if (!edit) Fail("text gibt es nur für TEdit");
                    edit->SetText(Text(value));
                } else if (key == "bevelOuter") {
                    auto* panel = dynamic_cast<TPanel*>(&control);
                    const std::string bevel = Text(value);
                    if (!panel || (bevel != "bvRaised" && bevel != "bvLowered" && bevel != "bvNone"))
                        Fail("bevelOuter " + bevel);
                    panel->BevelOuter = bevel == "bvRaised" ? bvRaised : bevel == "bvLowered" ? bvLowered : bvNone;
                } else if (key == "events") {
                    for (const auto& [event, handler] : Members(value)) BindEvent(control, event, handler);
                } else ReadCommon(control, key, value);
            }
            // Binding comes after the control's own properties and before its children. bind
            // reports a control of the wrong class by returning false; a control no field asks for
            // is simply left unbound.
            if (const auto it = fields_.find(control.Name); it != fields_.end()) {
                if (!it->second->bind(control)) Fail("Feld " + control.Name + " hat eine andere Klasse");
                bound_.insert(control.Name);
            }
            if (const FormValue* controls = d.Find("controls")) ReadControls(control, *controls);
        }
    }

    // Each branch returns only when the control has the class that offers the event. An unknown
    // event and a known one on the wrong class, such as OnClick on a TEdit, both fall through to
    // the one Fail at the end.
    void BindEvent(TControl& control, std::string_view event, const FormValue& handler)
    {
        if (event == "OnClick") {
            if (auto* button = dynamic_cast<TButton*>(&control)) return void(button->OnClick = Notify(handler));
        } else if (event == "OnExit") {
            if (auto* edit = dynamic_cast<TEdit*>(&control)) return void(edit->OnExit = Notify(handler));
        } else if (event == "OnMouseMove") {
            if (auto* box = dynamic_cast<TPaintBox*>(&control)) return void(box->OnMouseMove = MouseMove(handler));
        }
        Fail("kein Ereignis " + std::string(event) + " an " + control.Name);
    }

    std::map<std::string, const FieldBinding*> fields_;
    std::map<std::string, const std::variant<TNotifyEvent, TMouseMoveEvent>*> handlers_;
    // Names of the fields that found their control; ReadForm compares it with fields_ at the end.
    std::set<std::string> bound_;
};

}  // namespace

void ReadFormDescription(TForm& form, const FormValue& description, const std::vector<FieldBinding>& fields,
                         const std::vector<HandlerBinding>& handlers)
{
    // The Reader lives only for this statement, so its pointers into fields and handlers need no
    // longer life than the call. When reading fails, the exception leaves the form with whatever
    // was set up to that point; nothing is undone.
    Reader(fields, handlers).ReadForm(form, description);
}

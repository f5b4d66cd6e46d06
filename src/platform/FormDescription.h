#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TForm.h"

// A form description: the window's controls with their places, sizes,
// captions, fonts, colours, tab order and event bindings, as JSON, written
// once and read the same way whichever backend shows the form.
//
// { "class": "TForm1", "caption": ..., "clientWidth": ..., "clientHeight": ...,
//   "color": "clWhite" | "$00BBGGRR", "font": {"name", "size", "style": ["fsBold"], "color"},
//   "events": {"OnCreate": "FormCreate", ...},
//   "controls": [ {"class": "TEdit", "name": "Edit_cRe", "bounds": [left, top, width, height],
//                  "text" | "caption", "tabOrder", "accessibleName", "align", "font", "color",
//                  "events": {"OnExit": "Edit_cReExit"}, "controls": [...]}, ... ],
//   "arrangements": {"upright": {"when": {"orientation": "portrait", "minWidth": 600, ...},
//                                "grows": "PaintBox1", "others": "below",
//                                "Panel1": [left, top, width, height], ...}, ...} }
// An arrangement places named controls again, for screens of another shape:
// when it serves (PageArrangement.h), the control that grows to take the room
// left, where the others stand beside it, and every other member a control's
// place.

// A value of a description: a text, a whole number, a list, or an object
// whose members keep the order they are written in. A build can carry the
// description as such values made from its JSON when it is built, so that
// nothing is parsed at run time.
struct FormMember;
struct FormValue {
    enum Kind { kText, kNumber, kList, kObject, kOther } kind = kOther;
    std::string_view text;
    long long number = 0;
    const FormValue* items = nullptr;     // a list's
    const FormMember* members = nullptr;  // an object's
    std::size_t size = 0;                 // of either

    // The member of that key, or null (also when this is no object).
    const FormValue* Find(std::string_view key) const;
};

struct FormMember {
    std::string_view key;
    FormValue value;
};

// A description read from its JSON text; its values live as long as it.
class ParsedFormDescription {
public:
    explicit ParsedFormDescription(std::string_view json);  // FormDescriptionError if it is not JSON
    ~ParsedFormDescription();
    ParsedFormDescription(const ParsedFormDescription&) = delete;
    ParsedFormDescription& operator=(const ParsedFormDescription&) = delete;
    const FormValue& Root() const { return root_; }

private:
    struct Storage;
    std::unique_ptr<Storage> storage_;
    FormValue root_;
};

// Where a form's field gets the control of its name.
struct FieldBinding {
    std::string name;
    std::function<bool(TControl&)> bind;  // false: the control is of another class
};

template <typename Control> FieldBinding Field(std::string name, Control*& field)
{
    return {std::move(name), [&field](TControl& control) {
                field = dynamic_cast<Control*>(&control);
                return field != nullptr;
            }};
}

// A handler the description can name, and the form's method behind it.
struct HandlerBinding {
    std::string name;
    std::variant<TNotifyEvent, TMouseMoveEvent> handler;
};

template <typename Form> HandlerBinding Handler(std::string name, Form* form, void (Form::*method)(TObject*))
{
    return {std::move(name), TNotifyEvent([form, method](TObject* sender) { (form->*method)(sender); })};
}

template <typename Form>
HandlerBinding Handler(std::string name, Form* form, void (Form::*method)(TObject*, TShiftState, int32_t, int32_t))
{
    return {std::move(name), TMouseMoveEvent([form, method](TObject* sender, TShiftState shift, int32_t x, int32_t y) {
                (form->*method)(sender, shift, x, y);
            })};
}

// A description that does not fit the form (bad JSON, an unknown class,
// property, field or handler, a handler of the wrong kind).
class FormDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the form's controls from the description, sets the properties of
// the form and every control, points each field at its control and binds the
// events; every field and every handler named must be found.
void ReadFormDescription(TForm& form, const FormValue& description, const std::vector<FieldBinding>& fields,
                         const std::vector<HandlerBinding>& handlers);
// The same from the description's JSON text.
void ReadFormDescription(TForm& form, std::string_view description, const std::vector<FieldBinding>& fields,
                         const std::vector<HandlerBinding>& handlers);

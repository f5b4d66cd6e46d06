// A form description read from its JSON text at run time.
#include "FormDescription.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <vector>

// Members keep the order they are written in.
using json = nlohmann::ordered_json;

// Owns everything the converted values point at. Deques are used because Convert holds a reference
// to its own vector while nested calls append more; growing a deque at its end leaves existing
// elements where they are.
struct ParsedFormDescription::Storage {
    json document;
    std::deque<std::vector<FormValue>> lists;
    std::deque<std::vector<FormMember>> objects;

    // The values point into the document's texts, which stay where they are.
    FormValue Convert(const json& j)
    {
        // Null, booleans and fractional numbers match no branch and return this value as
        // constructed.
        FormValue v;
        if (j.is_string()) {
            v.kind = FormValue::kText;
            v.text = j.get_ref<const std::string&>();
        } else if (j.is_number_integer()) {
            v.kind = FormValue::kNumber;
            v.number = j.get<long long>();
        } else if (j.is_array()) {
            auto& items = lists.emplace_back();
            for (const json& item : j) items.push_back(Convert(item));
            v.kind = FormValue::kList;
            // The pointer is taken only after the loop, since push_back may reallocate the vector;
            // nothing may be appended to it afterwards.
            v.items = items.data();
            v.size = items.size();
        } else if (j.is_object()) {
            auto& members = objects.emplace_back();
            for (const auto& [key, value] : j.items()) members.push_back({key, Convert(value)});
            v.kind = FormValue::kObject;
            v.members = members.data();
            v.size = members.size();
        }
        return v;
    }
};

ParsedFormDescription::ParsedFormDescription(std::string_view text) : storage_(std::make_unique<Storage>())
{
    try {
        storage_->document = json::parse(text);
    } catch (const json::exception& e) {
        // Parse errors leave as FormDescriptionError, so callers need not know the JSON library.
        throw FormDescriptionError(std::string("Formularbeschreibung: ") + e.what());
    }
    // Runs after the document has reached its final place, because the values refer to its
    // strings.
    root_ = storage_->Convert(storage_->document);
}

// Defined here, where Storage is complete, as unique_ptr needs for deletion.
ParsedFormDescription::~ParsedFormDescription() = default;

void ReadFormDescription(TForm& form, std::string_view description, const std::vector<FieldBinding>& fields,
                         const std::vector<HandlerBinding>& handlers)
{
    const ParsedFormDescription parsed(description);
    ReadFormDescription(form, parsed.Root(), fields, handlers);
}

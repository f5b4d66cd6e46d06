// GLib's headers name struct members "signals", which Qt's keyword macro
// would rewrite: they come first.
#include <gio/gio.h>

#include "ContrastPreference.h"

namespace {

bool g_moreContrast = false;

constexpr const char* kSchema = "org.gnome.desktop.a11y.interface";
constexpr const char* kKey = "high-contrast";

}  // namespace

ContrastPreference::ContrastPreference(QObject* parent) : QObject(parent)
{
    // Asking GSettings for a schema that is not installed ends the program,
    // so it is looked up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (schema && g_settings_schema_has_key(schema, kKey)) {
        settings_ = g_settings_new_full(schema, nullptr, nullptr);
        g_signal_connect_swapped(settings_, "changed::high-contrast",
                                 G_CALLBACK(+[](ContrastPreference* self) { self->Read(); }), this);
    }
    if (schema) g_settings_schema_unref(schema);
    g_moreContrast = settings_ && g_settings_get_boolean(settings_, kKey);
}

ContrastPreference::~ContrastPreference()
{
    if (settings_) {
        g_signal_handlers_disconnect_by_data(settings_, this);
        g_object_unref(settings_);
    }
    g_moreContrast = false;
}

void ContrastPreference::Read()
{
    const bool more = g_settings_get_boolean(settings_, kKey);
    if (more == g_moreContrast) return;
    g_moreContrast = more;
    Q_EMIT Changed();
}

bool ContrastPreference::MoreContrast() { return g_moreContrast; }

TColor ContrastPreference::TextColor(TColor color)
{
    // Red on the panel's light blue is 3.3:1; dark red (#A00000, the
    // browser's under "more contrast") is 6.3:1.
    constexpr TColor kDarkRed = 0x0000A0;
    if (g_moreContrast && color == clRed) return kDarkRed;
    return color;
}

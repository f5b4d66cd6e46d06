#pragma once

#include <QLocale>

// The toolkit's own texts (the fields' context menu, standard buttons) in
// the user's language, from the toolkit's installed translations. The
// program's own texts are German whatever the language. Returns the installed
// translator (owned by the application), or none where the toolkit has no
// translation for that language.
class QTranslator;
QTranslator* InstallToolkitTranslations(const QLocale& locale);

#pragma once

#include <QLocale>
#include <QStringList>

class QTranslator;

// The program's texts in the person's language. The catalogs are built into
// the program; Qt's own (the standard buttons, the file dialogs) come from
// the Qt installation. The language follows the desktop's locale: LANGUAGE
// first (a list, as gettext reads it), then LC_ALL, LC_MESSAGES and LANG.
class Translations {
public:
    // Installs the catalogs for the locale's languages into the running
    // application; English, the language of the sources, needs none.
    static void Install();
    // The same for a given list of languages, best first ("it", "de_DE").
    static void Install(const QStringList &languages);
    // The languages the desktop asks for, best first.
    static QStringList DesktopLanguages();
    // The languages Hushtray ships a translation for.
    static QStringList Shipped();
    // Removes what Install put in (tests switch languages).
    static void Uninstall();
};

#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>> &Installed() {
    static std::vector<std::unique_ptr<QTranslator>> installed;
    return installed;
}

// The locale's language for a catalog name: "it_IT.UTF-8" is "it_IT", and
// "C" or "POSIX" ask for no translation at all.
QString LanguageOf(QString value) {
    value = value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (value == QLatin1String("C") || value == QLatin1String("POSIX"))
        return {};
    return value;
}

bool LoadInto(const QString &catalog, const QString &language, const QString &folder) {
    auto translator = std::make_unique<QTranslator>();
    // "de_AT" falls back to "de" (QTranslator tries the shorter names).
    if (!translator->load(catalog + QLatin1Char('_') + language, folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    Installed().push_back(std::move(translator));
    return true;
}

} // namespace

QStringList Translations::DesktopLanguages() {
    // gettext's rule: LANGUAGE is a list of languages in order of taste, and
    // counts unless the locale is C; without it, the first of LC_ALL,
    // LC_MESSAGES and LANG that is set names the one language.
    QString locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            break;
    }
    QStringList languages;
    const QString list = qEnvironmentVariable("LANGUAGE");
    const QString fromLocale = LanguageOf(locale);
    // Only the plain C locale turns LANGUAGE off; C.UTF-8, Debian's default
    // where nothing was chosen, keeps it.
    const bool plainC = locale == QLatin1String("C") || locale == QLatin1String("POSIX");
    if (!plainC) {
        for (const QString &entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QString language = LanguageOf(entry);
            if (!language.isEmpty())
                languages.append(language);
        }
    }
    if (!fromLocale.isEmpty())
        languages.append(fromLocale);
    return languages;
}

QStringList Translations::Shipped() {
    return {QStringLiteral("de"), QStringLiteral("it")};
}

void Translations::Install() {
    Install(DesktopLanguages());
}

void Translations::Install(const QStringList &languages) {
    Uninstall();
    Q_INIT_RESOURCE(translations);
    const QString builtIn = QStringLiteral(":/i18n");
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The first language that Hushtray speaks is the one: a person who asks
    // for "fr:it" gets Italian, not Italian texts beside French buttons.
    for (const QString &language : languages) {
        if (language.startsWith(QLatin1String("en")))
            return;
        const bool ours = LoadInto(QStringLiteral("hushtray"), language, builtIn);
        const bool cli = LoadInto(QStringLiteral("hushctl"), language, builtIn);
        if (ours || cli) {
            LoadInto(QStringLiteral("qtbase"), language, qtFolder);
            return;
        }
    }
}

void Translations::Uninstall() {
    for (const std::unique_ptr<QTranslator> &translator : Installed())
        QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
}

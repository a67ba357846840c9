#include "translations/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorvane {

namespace {

struct Installed {
    QString name;
    QTranslator* program = nullptr;
    QTranslator* qt = nullptr;
};

Installed& installedState()
{
    static Installed installed;
    return installed;
}

void removeTranslator(QTranslator*& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

// Qt's catalogue for the language, where Qt keeps its translations (on Windows the translations
// folder beside the program, where the package puts it). Without it Qt's own texts stay English.
QTranslator* loadQtCatalogue(const QString& name)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString file = QStringLiteral("qtbase_") + name;
    if (translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

bool Translations::use(const QString& name)
{
    Installed& state = installedState();
    if (name == state.name && state.program)
        return true;
    auto* program = new QTranslator(QCoreApplication::instance());
    const QString catalogue = name.isEmpty() ? QStringLiteral("en") : name;
    if (!program->load(QStringLiteral(":/i18n/quorvane_") + catalogue)) {
        delete program;
        return false;
    }
    removeTranslator(state.program);
    removeTranslator(state.qt);
    state.name = name;
    state.program = program;
    QCoreApplication::installTranslator(program);
    if (!name.isEmpty()) {
        state.qt = loadQtCatalogue(name);
        if (state.qt)
            QCoreApplication::installTranslator(state.qt);
    }
    // Qt posts the change to every window; delivered now, the switch is complete on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

QString Translations::current()
{
    return installedState().name;
}

} // namespace quorvane

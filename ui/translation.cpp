/*
 * Keeps at most one translator installed, remembered in a static pointer between calls, so each
 * call first undoes the last.
 */
#include "ui/translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tavrim::ui {

bool UseLanguage(Language language) {
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language == Language::English) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/tavrim_ru.qm"))) {
        // The previous translator is already gone here, so a failed load leaves the texts in
        // English.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace tavrim::ui

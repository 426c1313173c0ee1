#include "ui/form/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace tavrim::ui {

namespace {

std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> installed;
    return installed;
}

}  // namespace

bool UseLanguage(Language language) {
    for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    if (language == Language::English) return true;

    auto own = std::make_unique<QTranslator>();
    if (!own->load(QStringLiteral(":/i18n/tavrim_ru.qm"))) return false;
    // The toolkit's own words (the memo's and the scroll bars' menus) come
    // from its installed translation; without it they stay English. The
    // translator installed last is asked first: the program's own.
    auto toolkit = std::make_unique<QTranslator>();
    if (toolkit->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit.get());
        Installed().push_back(std::move(toolkit));
    }
    QCoreApplication::installTranslator(own.get());
    Installed().push_back(std::move(own));
    return true;
}

}  // namespace tavrim::ui

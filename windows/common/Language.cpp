/*
 * Holds the program's one language choice, keeps it in the settings and words the interface by it.
 * Choose swaps Qt's translator before it emits changed, so listeners that call Tr already get the
 * new words. The first call of Instance reads the settings, so the application object must exist
 * and its organisation and application names must be set before it.
 */
#include "common/Language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

namespace {

constexpr const char* kSettingsKey = "language";

} // namespace

TLanguageChoice& TLanguageChoice::Instance() {
    // The application object is the parent and deletes the choice, hence a pointer and not a
    // static object, which would be destroyed a second time at exit. Instance must not be used
    // after the application is gone.
    static TLanguageChoice* choice = new TLanguageChoice;
    return *choice;
}

application::TLanguage RememberedLanguage() {
    const QString remembered = QSettings().value(kSettingsKey).toString();
    return application::LanguageNamed(remembered.toStdString())
        .value_or(application::TLanguage::Chinese);
}

TLanguageChoice::TLanguageChoice()
    : QObject(QCoreApplication::instance()), language_(RememberedLanguage()) {
    LoadQtTexts();
}

void TLanguageChoice::Choose(application::TLanguage language) {
    // Picking the item already checked still triggers it; nothing is then stored or announced.
    if (language == language_)
        return;
    language_ = language;
    QSettings().setValue(kSettingsKey, Utf8(application::LanguageName(language)));
    LoadQtTexts();
    emit changed();
}

void TLanguageChoice::LoadQtTexts() {
    // qtTexts_ is set only for a translator that is loaded and installed, so it can be removed
    // here without further checks. It goes back to null because the code below may leave without a
    // new one.
    if (qtTexts_ != nullptr) {
        QCoreApplication::removeTranslator(qtTexts_);
        delete qtTexts_;
        qtTexts_ = nullptr;
    }
    // Qt speaks English by itself.
    if (language_ != application::TLanguage::Chinese)
        return;
    auto* translator = new QTranslator(this);
    if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        qtTexts_ = translator;
    else
        delete translator;
}

application::TLanguage WindowLanguage() {
    return TLanguageChoice::Instance().Language();
}

QString Utf8(std::string_view text) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Tr(application::TText text) {
    return Utf8(application::Text(text, WindowLanguage()));
}

void AddLanguageItems(QMenu& menu) {
    QMenu* languages = menu.addMenu(Tr(application::TText::LanguageMenu));
    languages->setObjectName("mnuLanguage");
    // The group is exclusive by default, so one item is checked at a time; as a child of the
    // submenu it goes when the menu does.
    auto* group = new QActionGroup(languages);
    for (const auto& [language, name, objectName] :
         {std::tuple{application::TLanguage::Chinese, application::TText::ChineseName,
                     "actChinese"},
          std::tuple{application::TLanguage::English, application::TText::EnglishName,
                     "actEnglish"}}) {
        QAction* item = languages->addAction(Tr(name));
        item->setObjectName(objectName);
        item->setCheckable(true);
        item->setChecked(language == WindowLanguage());
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, &TLanguageChoice::Instance(),
                         [language = language] { TLanguageChoice::Instance().Choose(language); });
    }
}

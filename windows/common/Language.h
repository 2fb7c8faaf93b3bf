#pragma once

#include "application/Texts.h"

#include <QObject>
#include <QString>

class QMenu;

// The language the windows speak: Chinese from the start, English when the user chooses it from
// a context menu, remembered for the next start. Qt's own texts (the boxes' buttons, the text
// boxes' menus) follow it.
// The language the settings remember, or Chinese when they name none of the program's.
application::TLanguage RememberedLanguage();

class TLanguageChoice final : public QObject {
    Q_OBJECT

public:
    // The one choice of the program; made with the language remembered, or Chinese.
    static TLanguageChoice& Instance();

    application::TLanguage Language() const { return language_; }
    // Takes `language` from now on, and remembers it.
    void Choose(application::TLanguage language);

signals:
    // The language changed: every window words itself anew.
    void changed();

private:
    TLanguageChoice();
    void LoadQtTexts();

    application::TLanguage language_;
    class QTranslator* qtTexts_ = nullptr;
};

// The windows' language now.
application::TLanguage WindowLanguage();

// `text` in the windows' language.
QString Tr(application::TText text);

// UTF-8 as Qt holds it.
QString Utf8(std::string_view text);

// Adds the language items to a context menu: each language named in its own words, the one
// spoken now checked.
void AddLanguageItems(QMenu& menu);

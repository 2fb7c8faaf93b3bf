// The catalogue of texts: every text in every language, each translation with the figures of
// its original, and English without Chinese.
#include "application/Texts.h"
#include "application/Wording.h"
#include "formats/Inputs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using application::TLanguage;
using application::TText;

// The placeholders %1 to %9 that `text` holds.
std::multiset<char> Placeholders(std::string_view text) {
    std::multiset<char> found;
    for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('%', at + 1))
        if (text[at + 1] >= '1' && text[at + 1] <= '9')
            found.insert(text[at + 1]);
    return found;
}

bool HoldsChinese(std::string_view text) {
    // Every CJK ideograph and full-width form is 3 bytes in UTF-8, led by E3 to E9 or EF.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0xE3 && byte <= 0xE9) || byte == 0xEF)
            return true;
    }
    return false;
}

TEST(Catalogue, EveryTranslationHoldsTheFiguresOfItsOriginal) {
    for (std::size_t i = 0; i < application::kTextCount; ++i) {
        const auto text = static_cast<TText>(i);
        SCOPED_TRACE(std::string(application::TextName(text)));
        EXPECT_EQ(Placeholders(application::Text(text, TLanguage::Chinese)),
                  Placeholders(application::Text(text, TLanguage::English)));
    }
}

TEST(Catalogue, EnglishHoldsNoChineseButTheLanguagesOwnName) {
    for (std::size_t i = 0; i < application::kTextCount; ++i) {
        const auto text = static_cast<TText>(i);
        if (text == TText::ChineseName || text == TText::SwitchLanguage)
            continue;
        EXPECT_FALSE(HoldsChinese(application::Text(text, TLanguage::English)))
            << application::TextName(text) << ": " << application::Text(text, TLanguage::English);
    }
}

TEST(Catalogue, NamesAreUniqueForThePage) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < application::kTextCount; ++i)
        EXPECT_TRUE(names.insert(application::TextName(static_cast<TText>(i))).second);
}

// No face shows an input by its key: every one has a name in both languages, and so has every
// word of a list that is a word.
TEST(Catalogue, EveryInputAndChoiceIsNamed) {
    for (const formats::TInput& input : formats::Inputs())
        for (const TLanguage language : {TLanguage::Chinese, TLanguage::English}) {
            SCOPED_TRACE(std::string(input.Key));
            EXPECT_NE(application::InputName(input.Key, language), input.Key);
            if (input.Kind != formats::TInputKind::Choice)
                continue;
            std::string_view choices = input.Choices;
            while (!choices.empty()) {
                const std::string_view word = choices.substr(0, choices.find('|'));
                // The words are English: Chinese names each one.
                const bool figure = word.find_first_not_of("0123456789") == std::string_view::npos;
                const std::string_view name = application::ChoiceName(input.Key, word, language);
                EXPECT_FALSE(name.empty()) << word;
                if (language == TLanguage::Chinese) {
                    EXPECT_EQ(name == word, figure) << word;
                }
                choices.remove_prefix(std::min(choices.size(), word.size() + 1));
            }
        }
}

TEST(Catalogue, FormatPutsInEachValueOnce) {
    EXPECT_EQ(application::Format("%2 of %1", {"a", "b"}), "b of a");
    EXPECT_EQ(application::Format("“%1”: %2", {"%2", "x"}), "“%2”: x");
    EXPECT_EQ(application::Format("100 % sure, %3", {"a"}), "100 % sure, %3");
}

TEST(Catalogue, LanguagesHaveTheirNames) {
    for (const TLanguage language : {TLanguage::Chinese, TLanguage::English})
        EXPECT_EQ(application::LanguageNamed(application::LanguageName(language)), language);
    EXPECT_FALSE(application::LanguageNamed("fr"));
}

} // namespace

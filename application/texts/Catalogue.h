#pragma once

// A language's catalogue: one row a text, in the order of TText, so that a text missing or out of
// place fails the build.
#include "application/Texts.h"

#include <array>

namespace application {

struct TCatalogueRow {
    TText Text;
    std::string_view Words;
};
using TCatalogue = std::array<TCatalogueRow, kTextCount>;

constexpr bool InOrder(const TCatalogue& catalogue) {
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].Text != static_cast<TText>(i) || catalogue[i].Words.empty())
            return false;
    return true;
}

const TCatalogue& ChineseTexts();
const TCatalogue& EnglishTexts();

} // namespace application

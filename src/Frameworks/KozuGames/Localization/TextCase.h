// Upper-casing for display texts in the game's languages: Latin (with the accented
// letters of Portuguese, Spanish, Vietnamese, Turkish, Malay, Filipino), Greek and
// Cyrillic. Scripts without case (Chinese, Thai, Arabic) pass through. The text is UTF-8.
// Rich-text tags (<color=...>, <b>, <i>, <size=...> and their ends) are kept as they are,
// since the tag parser reads them in lower case.
#pragma once

#include <string>
#include <string_view>

namespace KozuGames::Localization {

class TextCase {
  public:
    TextCase() = delete;

    static std::string ToUpper(std::string_view text);
    static char32_t ToUpper(char32_t c);
};

}  // namespace KozuGames::Localization

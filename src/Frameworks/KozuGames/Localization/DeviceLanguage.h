// The device's language text ("ar_SA", "zh_CN", "pt_BR" ...), which both text tables
// read to pick their column. On the phone it comes from the native host; here it comes
// from a settable source whose default is the process locale (the LANG environment
// variable without its ".UTF-8" or "@modifier" part).
#pragma once

#include <functional>
#include <string>

namespace KozuGames::Localization {

class DeviceLanguage {
  public:
    DeviceLanguage() = delete;

    using Source = std::function<std::string()>;

    static std::string Get();
    // An empty function restores the default (LANG).
    static void SetSource(Source source);

    // The engine's name for the process locale's language ("English", "Arabic",
    // "ChineseSimplified" ... "Unknown"), as Unity's Application.systemLanguage names it.
    static std::string SystemLanguageName();
};

}  // namespace KozuGames::Localization

/*
 * Looks up screen texts in a table that holds a single language and is built on first use. Every
 * GetString goes through Find, which triggers the load; the load picks the device language and
 * keeps only that column. Parsing, display conversion and placeholder filling are left to the cash
 * layer's helpers.
 */
#include "Number/Localization/LanguageLocalization.h"

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

namespace kozu {

using RedPacketCumulative::LocalizationTable;

// Asks the device anew on each call, whereas the table keeps the language it was loaded with. The
// static flag limits only the logging.
NativeLanguage LanguageLocalization::GetNativeSystem() {
    std::string deviceLanguage = KozuGames::Localization::DeviceLanguage::Get();
    NativeLanguage language =
        FromCashLayerLanguage(RedPacketCumulative::NativeLanguageFromDeviceText(deviceLanguage));
    if (!isDebugCurrLanuage) {
        isDebugCurrLanuage = true;
        engine::Debug::Log("当前原生语言: " + deviceLanguage + " -> " +
                           NativeLanguageName(language));
    }
    return language;
}

std::vector<std::string> LanguageLocalization::SplitCsvLine(std::string_view line) {
    return RedPacketCumulative::LanguageLocalizationManager::SplitCsvLine(line);
}

void LanguageLocalization::LoadLocalization() {
    std::optional<std::string> content = engine::Resources::LoadText(kResourceName);
    // Throwing before the table is created leaves it unset, so the next lookup tries the load
    // again.
    if (!content)
        throw RedPacketCumulative::LocalizationError(std::string("the text table \"") +
                                                     kResourceName + "\" could not be read");
    localization_.emplace();
    currentLanguage = GetNativeSystem();
    engine::PlayerPrefs::SetInt(kLanguageKey, static_cast<int>(currentLanguage));
    // Column 0 holds the key, so the language with value 0 reads column 1.
    LocalizationTable::AddRows(*content, static_cast<size_t>(currentLanguage) + 1, *localization_);
}

// Returns a pointer into the table, not a copy, so a conversion can be written back to the stored
// text.
std::string* LanguageLocalization::Find(std::string_view key) {
    if (!localization_)
        LoadLocalization();
    auto it = localization_->find(key);
    return it == localization_->end() ? nullptr : &it->second;
}

std::string LanguageLocalization::GetString(std::string_view key) {
    // The first look-up loads the table, which sets the language.
    std::string* stored = Find(key);
    return LocalizationTable::Display(stored, currentLanguage == NativeLanguage::SA, kNotFound);
}

std::string LanguageLocalization::GetString(std::string_view key, std::string_view XXX) {
    return LocalizationTable::Fill(Find(key), XXX, std::nullopt, kNotFound);
}

std::string LanguageLocalization::GetString(std::string_view key, std::string_view XXX,
                                            std::string_view YYY) {
    return LocalizationTable::Fill(Find(key), XXX, YYY, kNotFound);
}

}  // namespace kozu

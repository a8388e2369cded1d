/*
 * Serves display texts from a table that is built at the first lookup. Loading reads the asset,
 * picks the device language and keeps just that language's column, so lookups need only the key. A
 * missing key gives a fixed notice instead of an error.
 */
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"

namespace RedPacketCumulative {

using KozuGames::Localization::DeviceLanguage;

// Reads the device language anew at every call, while the table keeps the language it was built
// with.
NativeLanguage LanguageLocalizationManager::GetNativeSystem() {
    std::string deviceLanguage = DeviceLanguage::Get();
    NativeLanguage language = NativeLanguageFromDeviceText(deviceLanguage);
    if (!isDebugCurrLanguage) {
        isDebugCurrLanguage = true;
        engine::Debug::Log("当前原生语言: " + deviceLanguage + " -> " +
                           NativeLanguageName(language) +
                           " (system language: " + DeviceLanguage::SystemLanguageName() + ")");
    }
    return language;
}

void LanguageLocalizationManager::LoadLocalization() {
    std::optional<std::string> content = engine::Resources::LoadText(kResourceName);
    if (!content)
        throw LocalizationError(std::string("the text table \"") + kResourceName +
                                "\" could not be read");
    // Starts from an empty map, so a repeated load does not trip over its own keys as duplicates.
    localization_.emplace();
    currentLanguage = static_cast<int>(GetNativeSystem());
    engine::PlayerPrefs::SetInt(kLanguageKey, currentLanguage);
    // Cell 0 is the key, hence the + 1: SA is 10 and reads cell 11. If a row throws here, the map
    // already exists, so later lookups use the rows read so far and do not load again.
    LocalizationTable::AddRows(*content, static_cast<size_t>(currentLanguage) + 1, *localization_);
}

std::string* LanguageLocalizationManager::Find(std::string_view key) {
    if (!localization_)
        LoadLocalization();
    // The map's transparent comparator lets a string_view be searched without building a
    // std::string.
    auto it = localization_->find(key);
    return it == localization_->end() ? nullptr : &it->second;
}

std::string LanguageLocalizationManager::GetString(std::string_view key, bool /*noLine*/) {
    // The first look-up loads the table, which sets the language.
    std::string* stored = Find(key);
    return LocalizationTable::Display(
        stored, currentLanguage == static_cast<int>(NativeLanguage::SA), kNotFound);
}

std::string LanguageLocalizationManager::GetString(std::string_view key, std::string_view XXX) {
    return LocalizationTable::Fill(Find(key), XXX, std::nullopt, kNotFound);
}

std::string LanguageLocalizationManager::GetString(std::string_view key, std::string_view XXX,
                                                   std::string_view YYY) {
    return LocalizationTable::Fill(Find(key), XXX, YYY, kNotFound);
}

}  // namespace RedPacketCumulative

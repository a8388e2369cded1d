#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"

namespace RedPacketCumulative {

using KozuGames::Localization::DeviceLanguage;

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
    localization_.emplace();
    currentLanguage = static_cast<int>(GetNativeSystem());
    engine::PlayerPrefs::SetInt(kLanguageKey, currentLanguage);
    LocalizationTable::AddRows(*content, static_cast<size_t>(currentLanguage) + 1, *localization_);
}

std::string* LanguageLocalizationManager::Find(std::string_view key) {
    if (!localization_)
        LoadLocalization();
    auto it = localization_->find(key);
    return it == localization_->end() ? nullptr : &it->second;
}

std::string LanguageLocalizationManager::GetString(std::string_view key, bool /*noLine*/) {
    std::string* stored = Find(key);
    if (!stored)
        return kNotFound;
    LocalizationTable::ExpandLineBreaks(*stored);
    std::string text = LocalizationTable::ReplaceAll(*stored, "*", "email");
    if (currentLanguage == static_cast<int>(NativeLanguage::SA))
        text = KozuGames::Arabic::ArabicFixer::Fix(text, false, false);
    return text;
}

std::string LanguageLocalizationManager::GetString(std::string_view key, std::string_view XXX) {
    const std::string* stored = Find(key);
    return stored ? LocalizationTable::ReplaceAll(*stored, "XXX", XXX) : kNotFound;
}

std::string LanguageLocalizationManager::GetString(std::string_view key, std::string_view XXX,
                                                   std::string_view YYY) {
    const std::string* stored = Find(key);
    if (!stored)
        return kNotFound;
    return LocalizationTable::ReplaceAll(LocalizationTable::ReplaceAll(*stored, "XXX", XXX), "YYY",
                                         YYY);
}

}  // namespace RedPacketCumulative

// The cash layer's text table: display texts looked up by their Chinese source text (and
// a few keys such as "goldLimit") in the device language. The table is the text asset
// "RedLocalization" (row format in LocalizationTable.h; columns key, CH, EN, PT, SP, VN,
// TH, PH, MY, ID, TR, SA), built on the first lookup. One instance, made from the object
// template "LanguageLocalizationManager" (LocalizationTemplates::Register).
//
//   auto* texts = LanguageLocalizationManager::GetInstance();
//   TipsManager::ShowTips(texts->GetString("网络失败"));
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "RedPacketCumulative/Localization/LocalizationTable.h"
#include "RedPacketCumulative/Localization/NativeLanguage.h"
#include "RedPacketCumulative/Other/ResourceGlobalObject.h"

namespace RedPacketCumulative {

class LanguageLocalizationManager : public ResourceGlobalObject<LanguageLocalizationManager> {
  public:
    static constexpr const char* kResourceName = "RedLocalization";
    static constexpr const char* kNotFound = "String not found!";
    static constexpr const char* kLanguageKey = "currentLanguage";

    // The display text of `key`; "String not found!" for an unknown key. Builds the table
    // first when there is none yet and throws LocalizationError when that fails (a missing
    // asset leaves no table, so the next lookup tries again; a bad row keeps the rows before
    // it). A backslash-n in the stored text becomes a line break (stored back), '*' reads
    // "email", and for Arabic the text is shaped for right-to-left display. `noLine` is
    // not used.
    std::string GetString(std::string_view key, bool noLine = false);
    // The stored text with every "XXX" (then every "YYY") replaced; no other conversion.
    std::string GetString(std::string_view key, std::string_view XXX);
    std::string GetString(std::string_view key, const char* XXX) {
        return GetString(key, std::string_view(XXX));
    }
    std::string GetString(std::string_view key, std::string_view XXX, std::string_view YYY);

    // The device language (DeviceLanguage), by the rule of NativeLanguageFromDeviceText.
    // The first call logs it once ("当前原生语言 ...").
    static NativeLanguage GetNativeSystem();
    int CurrentLanguage() const { return currentLanguage; }

    // Builds the table now (throws as GetString does).
    void LoadLocalization();
    static std::vector<std::string> SplitCsvLine(std::string_view line) {
        return LocalizationTable::SplitCsvLine(line);
    }

    // The table, or null while it has not been built.
    const LocalizationMap* Table() const { return localization_ ? &*localization_ : nullptr; }

    // The language chosen when the table was built (also stored under "currentLanguage").
    static inline int currentLanguage = 0;
    // The language line has been written.
    static inline bool isDebugCurrLanguage = false;

  private:
    std::string* Find(std::string_view key);  // builds the table when there is none

    std::optional<LocalizationMap> localization_;
};

}  // namespace RedPacketCumulative

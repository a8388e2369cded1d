// The puzzle's text table: its screens' texts looked up by key in the device language.
// The table is the text asset "GameLocalization" (the cash layer's row format, see
// RedPacketCumulative/Localization/LocalizationTable.h; columns key, CN, EN, TH, VN, PT,
// SP, MY, ID, PH, TR, SA), built on the first lookup. One instance, made from the object
// template "LanguageLocalization" (kozu::LocalizationTemplates::Register).
//
//   hint->set_text(LanguageLocalization::GetInstance()->GetString("消除道具"));
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Number/Localization/NativeLanguage.h"
#include "RedPacketCumulative/Localization/LocalizationTable.h"
#include "RedPacketCumulative/Other/ResourceGlobalObject.h"

namespace kozu {

class LanguageLocalization
    : public RedPacketCumulative::ResourceGlobalObject<LanguageLocalization> {
  public:
    static constexpr const char* kResourceName = "GameLocalization";
    static constexpr const char* kNotFound = "String not found!";
    static constexpr const char* kLanguageKey = "currentLanguage";

    // The text of `key`, or "String not found!". Builds the table first when there is none
    // yet; a table that cannot be built throws RedPacketCumulative::LocalizationError. A
    // backslash-n in the stored text becomes a line break (stored back), '*' reads "email",
    // and for Arabic the text is shaped for right-to-left display.
    std::string GetString(std::string_view key);
    // The stored text with every "XXX" (then every "YYY") replaced; no other conversion.
    std::string GetString(std::string_view key, std::string_view XXX);
    std::string GetString(std::string_view key, std::string_view XXX, std::string_view YYY);

    // The device language, by the cash layer's rule, in the puzzle's order. The first call
    // logs it once ("当前原生语言 ...").
    static NativeLanguage GetNativeSystem();
    NativeLanguage GetCurrentLanguage() const { return currentLanguage; }

    void LoadLocalization();
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    // The table, or null while it has not been built.
    const RedPacketCumulative::LocalizationMap* Table() const {
        return localization_ ? &*localization_ : nullptr;
    }

    // The language line has been written.
    static inline bool isDebugCurrLanuage = false;

  private:
    std::string* Find(std::string_view key);  // builds the table when there is none

    std::optional<RedPacketCumulative::LocalizationMap> localization_;
    NativeLanguage currentLanguage = NativeLanguage::CN;
};

}  // namespace kozu

/*
 * Maps a device language text to a language value by searching for fragments in a fixed order, and
 * gives the short name of a value.
 */
#include "RedPacketCumulative/Localization/NativeLanguage.h"

#include <cctype>
#include <string>

namespace RedPacketCumulative {

const char* NativeLanguageName(NativeLanguage language) {
    static constexpr const char* kNames[kNativeLanguageCount] = {"CH", "EN", "PT", "SP", "VN", "TH",
                                                                 "PH", "MY", "ID", "TR", "SA"};
    auto index = static_cast<int>(language);
    // The range check keeps a value cast from a stray int from reading outside the names.
    return index >= 0 && index < kNativeLanguageCount ? kNames[index] : "?";
}

NativeLanguage NativeLanguageFromDeviceText(std::string_view deviceLanguage) {
    std::string lower(deviceLanguage);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 go through
    // unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Rule {
        std::string_view fragment;
        NativeLanguage language;
    };
    // Order matters: "es_AR" is Spanish because "es" comes before "ar", "en_IN" is ID.
    static constexpr Rule kRules[] = {
        {"cn", NativeLanguage::EN},  {"jp", NativeLanguage::EN}, {"pt", NativeLanguage::PT},
        {"kr", NativeLanguage::EN},  {"in", NativeLanguage::ID}, {"th", NativeLanguage::TH},
        {"fil", NativeLanguage::PH}, {"vi", NativeLanguage::VN}, {"ms", NativeLanguage::MY},
        {"es", NativeLanguage::SP},  {"tr", NativeLanguage::TR}, {"ar", NativeLanguage::SA},
    };
    for (const Rule& rule : kRules) {
        // A fragment counts anywhere in the text, region part included: "zh_CN" becomes "zh_cn"
        // and matches "cn", which gives EN.
        if (lower.find(rule.fragment) != std::string::npos)
            return rule.language;
    }
    return NativeLanguage::EN;
}

}  // namespace RedPacketCumulative

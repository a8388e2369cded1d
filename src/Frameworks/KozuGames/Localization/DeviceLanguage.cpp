/*
 * Supplies the device's language text from a replaceable source, and separately names the language
 * of the process locale. Get prefers the installed source and falls back to LANG, while
 * SystemLanguageName reads LANG directly and ignores the source. The source is shared between
 * threads behind a mutex.
 */
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace KozuGames::Localization {

namespace {

std::mutex g_mutex;
DeviceLanguage::Source g_source;

// Cuts at the first '.' or '@', so "zh_TW.UTF-8" gives "zh_TW". An unset LANG gives an empty
// string.
std::string LocaleFromEnvironment() {
    const char* value = std::getenv("LANG");
    std::string locale = value ? value : "";
    size_t cut = locale.find_first_of(".@");
    if (cut != std::string::npos)
        locale.resize(cut);
    return locale;
}

}  // namespace

std::string DeviceLanguage::Get() {
    Source source;
    {
        // The source is copied under the lock and called after its release, so a source that
        // itself calls SetSource does not deadlock on this non-recursive mutex.
        std::lock_guard lock(g_mutex);
        source = g_source;
    }
    return source ? source() : LocaleFromEnvironment();
}

void DeviceLanguage::SetSource(Source source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}

std::string DeviceLanguage::SystemLanguageName() {
    std::string locale = LocaleFromEnvironment();
    std::string language;
    // Collects the lower-cased part before the separator: "pt_BR" gives "pt".
    for (char c : locale) {
        if (c == '_' || c == '-')
            break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Name {
        std::string_view code;
        const char* name;
    };
    static constexpr Name kNames[] = {
        {"ar", "Arabic"},     {"en", "English"},    {"es", "Spanish"},    {"fil", "Filipino"},
        {"id", "Indonesian"}, {"ms", "Malay"},      {"pt", "Portuguese"}, {"th", "Thai"},
        {"tr", "Turkish"},    {"vi", "Vietnamese"}, {"ja", "Japanese"},   {"ko", "Korean"},
        {"de", "German"},     {"fr", "French"},     {"ru", "Russian"},    {"it", "Italian"},
    };
    if (language == "zh") {
        // Skips "zh" and its separator, so "zh_TW" leaves "TW". The min keeps a bare "zh" from
        // starting past the end, where substr would throw; its empty region counts as Simplified.
        std::string_view region =
            std::string_view(locale).substr(std::min<size_t>(3, locale.size()));
        return region == "TW" || region == "HK" || region == "MO" ? "ChineseTraditional"
                                                                  : "ChineseSimplified";
    }
    for (const Name& entry : kNames) {
        if (entry.code == language)
            return entry.name;
    }
    return "Unknown";
}

}  // namespace KozuGames::Localization

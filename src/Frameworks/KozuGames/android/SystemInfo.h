// Facts about the device and the app that the engine's counterpart on a phone provides
// (Unity's SystemInfo and Application.systemLanguage), answered from this machine:
//  - operatingSystem(): "Linux 6.1.0-18-amd64 x86_64" from uname(2);
//  - deviceModel(): the DMI product name, else "Linux Desktop";
//  - deviceUniqueIdentifier(): 32 lowercase hex digits, a SHA-256 of the machine id
//    (/etc/machine-id, else /var/lib/dbus/machine-id), so it is stable for this machine
//    and does not reveal the machine id; without one, a random id generated once and kept
//    in the data folder as "device-id";
//  - localeText(): the device language text, "zh_CN" style: the override (the app's
//    --lang), else LC_ALL, LC_MESSAGES, LANG (without ".UTF-8" or "@..."), else "en_US";
//  - systemLanguage(): the language of that text;
//  - clipboardText(): SDL's clipboard when video is up, else empty;
//  - applicationIdentifier() / applicationVersion(): the package name and version name of
//    the packaged manifest settings (see DesktopHostSettings).
// Results that cost a file read are cached; ResetCache() forgets them (tests).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace KozuGames::android {

enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
};

class SystemInfo {
  public:
    SystemInfo() = delete;

    static std::string operatingSystem();
    // The kernel release alone ("6.1.0-18-amd64"): what a host reports as the OS version.
    static std::string osRelease();
    static std::string machineArchitecture();
    static std::string deviceModel();
    static std::string deviceUniqueIdentifier();
    // `hexDigits` lowercase hex digits of SHA-256(purpose + ":" + this machine's secret id):
    // stable ids for different uses that cannot be linked to each other.
    static std::string DeriveDeviceId(std::string_view purpose, size_t hexDigits);

    static std::string localeText();
    // Empty restores the environment's locale.
    static void SetLocaleOverride(std::string text);
    // "zh" of "zh_CN" (lower case), "CN" (upper case; empty when the text has none).
    static std::string languageCode();
    static std::string countryCode();
    static SystemLanguage systemLanguage();
    static SystemLanguage LanguageOfLocale(std::string_view localeText);
    static const char* LanguageName(SystemLanguage language);
    // "zh_CN" from an environment value such as "zh_CN.UTF-8@pinyin"; empty for "C",
    // "POSIX" and empty values.
    static std::string NormalizeLocale(std::string_view value);

    static std::string clipboardText();

    static std::string applicationIdentifier();
    static std::string applicationVersion();

    // Files tried for the machine id, in order (empty restores the defaults). Tests.
    static void SetMachineIdSources(std::vector<std::filesystem::path> files);
    static void ResetCache();
};

}  // namespace KozuGames::android

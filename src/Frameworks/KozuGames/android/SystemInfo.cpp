/*
 * Answers questions about the machine, the user's language and the packaged app from system files,
 * uname, environment variables, SDL and the manifest settings. One mutex-guarded state holds the
 * overrides and two values cached after their first use: the machine secret and the device model.
 * Device ids are cut from a SHA-256 of that secret, so the secret itself is not returned. Language
 * and country are worked out anew on each call from localeText(), so a new locale override shows
 * at once.
 */
#include "Frameworks/KozuGames/android/SystemInfo.h"

#include <SDL.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/FileUtil.h"
#include "Frameworks/KozuGames/android/DesktopHostSettings.h"

namespace KozuGames::android {

namespace {

// Renaming this file would give a machine without a usable machine id a new secret, and with it
// new derived ids.
constexpr const char* kGeneratedIdFile = "device-id";

// The lock guards the other members. An unset optional means "not read yet"; a device model that
// could not be read is stored as its fallback text instead.
struct State {
    std::mutex lock;
    std::vector<std::filesystem::path> machineIdFiles;
    std::optional<std::string> machineSecret;
    std::optional<std::string> deviceModel;
    std::string localeOverride;
};

// A function-local static is built on the first call, even when several threads arrive together or
// the call comes from another static initializer.
State& Shared() {
    static State state;
    return state;
}

std::vector<std::filesystem::path> DefaultMachineIdFiles() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

// The casts matter: isspace is undefined for a negative char, which bytes from 0x80 up can be.
// Text of whitespace alone gives an empty string.
std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Empty text is not hex, so an empty file cannot pass as an id. Upper-case digits are accepted.
bool IsHex(std::string_view text) {
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return !text.empty();
}

// Writes the high four bits first, two digits per byte: 0xAF becomes "af".
std::string ToHex(const unsigned char* bytes, size_t count) {
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 15];
    }
    return hex;
}

// A SHA-256 digest is 32 bytes, so the result has 64 digits, or none when OpenSSL reports failure.
std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr))
        return {};
    return ToHex(digest, length);
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        // No entropy from OpenSSL: fall back to the C++ source rather than fail.
        std::random_device device;
        for (auto& byte : buffer)
            byte = static_cast<unsigned char>(device());
    }
    return ToHex(buffer.data(), buffer.size());
}

// The machine id, else an id generated once and kept in the data folder. Caller locks.
std::string LoadMachineSecret(State& state) {
    // Files set by SetMachineIdSources replace the default list; they are not added to it.
    const auto files =
        state.machineIdFiles.empty() ? DefaultMachineIdFiles() : state.machineIdFiles;
    for (const auto& file : files) {
        if (auto text = engine::FileUtil::ReadAllText(file)) {
            std::string id = Trim(*text);
            // Content that is too short or not hex, such as the "uninitialized" that systemd may
            // leave in the file, moves the search on to the next file.
            if (id.size() >= 16 && IsHex(id))
                return id;
        }
    }
    const std::filesystem::path stored =
        std::filesystem::path(engine::Application::persistentDataPath()) / kGeneratedIdFile;
    if (auto text = engine::FileUtil::ReadAllText(stored)) {
        std::string id = Trim(*text);
        // RandomHex(16) writes exactly 32 digits, so any other length means a damaged file, and a
        // new id then replaces it.
        if (id.size() == 32 && IsHex(id))
            return id;
    }
    std::string id = RandomHex(16);
    std::string error;
    // A failed write is only logged. The id still serves this process through the cache, but the
    // next run will not find it in the file.
    if (!engine::FileUtil::WriteAllTextAtomic(stored, id + "\n", &error))
        engine::Debug::LogError("SystemInfo: the device id could not be stored: " + error);
    return id;
}

// The struct starts zeroed, so when uname fails the release and machine texts are empty and only
// the system name is filled in.
struct utsname Uname() {
    struct utsname names {};
    if (uname(&names) != 0) {
        std::snprintf(names.sysname, sizeof names.sysname, "%s", "Linux");
    }
    return names;
}

}  // namespace

// Empty parts are skipped together with their space, so a failed uname gives just "Linux".
std::string SystemInfo::operatingSystem() {
    const struct utsname names = Uname();
    std::string text = names.sysname;
    if (names.release[0])
        text += std::string(" ") + names.release;
    if (names.machine[0])
        text += std::string(" ") + names.machine;
    return text;
}

std::string SystemInfo::osRelease() {
    return Uname().release;
}

std::string SystemInfo::machineArchitecture() {
    return Uname().machine;
}

// The fallback is cached as well, so a missing product file is not tried again until ResetCache().
std::string SystemInfo::deviceModel() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    if (!state.deviceModel) {
        std::string model;
        if (auto text = engine::FileUtil::ReadAllText("/sys/class/dmi/id/product_name"))
            model = Trim(*text);
        state.deviceModel = model.empty() ? "Linux Desktop" : model;
    }
    return *state.deviceModel;
}

// The result can be shorter than asked: the digest has 64 digits, so a request for 100 gives 64,
// and a failed hash gives none. The secret is copied out so that hashing runs without the lock.
std::string SystemInfo::DeriveDeviceId(std::string_view purpose, size_t hexDigits) {
    std::string secret;
    {
        State& state = Shared();
        std::lock_guard lock(state.lock);
        // Loading happens under the lock, so two threads cannot each generate and store a
        // different random id.
        if (!state.machineSecret)
            state.machineSecret = LoadMachineSecret(state);
        secret = *state.machineSecret;
    }
    std::string hex = Sha256Hex(std::string(purpose) + ":" + secret);
    return hex.substr(0, std::min(hexDigits, hex.size()));
}

// The purpose text is hashed into the id, so changing it would change the identifier on every
// machine.
std::string SystemInfo::deviceUniqueIdentifier() {
    return DeriveDeviceId("deviceUniqueIdentifier", 32);
}

std::string SystemInfo::NormalizeLocale(std::string_view value) {
    std::string text = Trim(value);
    // The cut comes before the comparison, so "C.UTF-8" becomes "C" and then counts as empty.
    // "de_DE@euro" becomes "de_DE".
    if (size_t cut = text.find_first_of(".@"); cut != std::string::npos)
        text.resize(cut);
    if (text.empty() || text == "C" || text == "POSIX")
        return {};
    return text;
}

std::string SystemInfo::localeText() {
    {
        State& state = Shared();
        std::lock_guard lock(state.lock);
        if (!state.localeOverride.empty())
            return state.localeOverride;
    }
    // A variable that normalizes to nothing does not end the search: LC_ALL=C with
    // LANG=fr_FR.UTF-8 gives "fr_FR".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable)) {
            std::string locale = NormalizeLocale(value);
            if (!locale.empty())
                return locale;
        }
    }
    return "en_US";
}

// Only surrounding whitespace is removed here, so pass plain "zh_CN" text without an encoding
// suffix. Whitespace alone counts as empty.
void SystemInfo::SetLocaleOverride(std::string text) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.localeOverride = Trim(text);
}

namespace {

// The last part is added after the loop, so the list has at least one entry and callers may take
// front() even for empty text. "zh-Hant_TW" gives "zh", "Hant" and "TW".
std::vector<std::string> LocaleParts(std::string_view locale) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : locale) {
        if (c == '_' || c == '-') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The region of "zh_Hant_TW" is "TW": the first later part of two letters or three digits.
std::string RegionOf(const std::vector<std::string>& parts) {
    // Starts at 1 so that a two-letter language is not taken for a region. In "zh_Hant_TW" the
    // four-letter "Hant" fits neither form and is passed over; "es_419" gives "419".
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool letters = part.size() == 2 &&
                             std::isalpha(static_cast<unsigned char>(part[0])) &&
                             std::isalpha(static_cast<unsigned char>(part[1]));
        const bool digits = part.size() == 3 && std::isdigit(static_cast<unsigned char>(part[0])) &&
                            std::isdigit(static_cast<unsigned char>(part[1])) &&
                            std::isdigit(static_cast<unsigned char>(part[2]));
        if (letters || digits)
            return Upper(part);
    }
    return {};
}

}  // namespace

std::string SystemInfo::languageCode() {
    return Lower(LocaleParts(localeText()).front());
}

std::string SystemInfo::countryCode() {
    return RegionOf(LocaleParts(localeText()));
}

// Script and region count only for Chinese; other languages are matched by their first part alone,
// so "pt_BR" and "pt_PT" give the same value.
SystemLanguage SystemInfo::LanguageOfLocale(std::string_view localeText) {
    const std::vector<std::string> parts = LocaleParts(localeText);
    const std::string language = Lower(parts.front());
    if (language == "zh") {
        // The first part that is recognized decides, so "zh_Hant_CN" is Traditional. Plain "zh",
        // or one with other parts only, falls through to the general Chinese value.
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string part = Lower(parts[i]);
            if (part == "hant" || part == "tw" || part == "hk" || part == "mo")
                return SystemLanguage::ChineseTraditional;
            if (part == "hans" || part == "cn" || part == "sg")
                return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::Chinese;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Codes are lower case because they are compared with the lowered language part. Indonesian
    // appears twice since "in" is its older code, which Java locales have long reported.
    static constexpr Entry kLanguages[] = {
        {"ar", SystemLanguage::Arabic},     {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
        {"vi", SystemLanguage::Vietnamese},
    };
    for (const Entry& entry : kLanguages) {
        if (language == entry.code)
            return entry.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::systemLanguage() {
    return LanguageOfLocale(localeText());
}

// Returns string literals, so the caller must not free them. With no default case, compilers can
// warn when a new enumerator has no name here; Unknown and values outside the enum reach the last
// return.
const char* SystemInfo::LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

// SDL's clipboard belongs to its video subsystem, so that is checked before the clipboard is
// asked.
std::string SystemInfo::clipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText())
        return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocated this buffer and SDL_free must release it, after the copy is made.
    SDL_free(text);
    return copy;
}

std::string SystemInfo::applicationIdentifier() {
    return DesktopHostSettings::Current().packageName;
}

std::string SystemInfo::applicationVersion() {
    return DesktopHostSettings::Current().versionName;
}

// The cached secret is dropped too, or DeriveDeviceId would go on using the id from the earlier
// files.
void SystemInfo::SetMachineIdSources(std::vector<std::filesystem::path> files) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.machineIdFiles = std::move(files);
    state.machineSecret.reset();
}

// Clears only what was read; the machine id sources and the locale override stay in force.
void SystemInfo::ResetCache() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.machineSecret.reset();
    state.deviceModel.reset();
}

}  // namespace KozuGames::android

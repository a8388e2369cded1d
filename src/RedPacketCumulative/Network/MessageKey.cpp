#include "RedPacketCumulative/Network/MessageKey.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "Engine/Json/JsonLimits.h"

namespace RedPacketCumulative {

namespace {

// Lets callers report and return in one statement; `error` may be null when the reason is not
// wanted.
std::optional<std::string> Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

}  // namespace

bool MessageKey::IsWellFormed(std::string_view key) {
    if (key.size() != 32)
        return false;
    for (char c : key) {
        // Lowercase digits are refused, so "ab" is not accepted in place of "AB".
        bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

std::optional<std::string> MessageKey::FromSettingsText(std::string_view settingsJson,
                                                        std::string* error) {
    std::optional<nlohmann::json> parsed = engine::JsonLimits::Parse<nlohmann::json>(settingsJson);
    if (!parsed || !parsed->is_object()) {
        return Fail(error, "app settings are not a JSON object");
    }
    const nlohmann::json& doc = *parsed;
    auto it = doc.find(kSettingsField);
    if (it == doc.end() || !it->is_string()) {
        return Fail(error, "app settings have no text field SecretKey");
    }
    std::string key = it->get<std::string>();
    if (!IsWellFormed(key)) {
        return Fail(error, "SecretKey in the app settings is not 32 uppercase hex characters");
    }
    return key;
}

std::optional<std::string> MessageKey::Read(std::string_view assetsDir, std::string* error) {
    // An empty variable counts as unset. A malformed one fails outright instead of falling back to
    // the file.
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) {
        if (!IsWellFormed(env)) {
            return Fail(error,
                        std::string(kEnvironmentVariable) + " is not 32 uppercase hex characters");
        }
        return std::string(env);
    }
    std::string path(assetsDir);
    // An empty assetsDir gets no slash, which keeps the path relative instead of pointing at the
    // root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kSettingsFile;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, "cannot read the app settings " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Collected locally so the path can be appended to the reason before it reaches the caller.
    std::string why;
    auto key = FromSettingsText(text, &why);
    if (!key)
        return Fail(error, why + " (" + path + ")");
    return key;
}

}  // namespace RedPacketCumulative

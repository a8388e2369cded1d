// Where the reward-message key comes from, for the game and the local server alike: the
// environment variable NUMBER_MESSAGE_KEY when set, otherwise the field "SecretKey" of the
// app settings file <assets>/Configs/AppConfig.json. The key is 32 uppercase hexadecimal
// characters. It is a deployment setting: never compiled in, and never put into an error
// text or a log line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RedPacketCumulative {

class MessageKey {
  public:
    static constexpr const char* kEnvironmentVariable = "NUMBER_MESSAGE_KEY";
    static constexpr const char* kSettingsFile = "Configs/AppConfig.json";
    static constexpr const char* kSettingsField = "SecretKey";

    static bool IsWellFormed(std::string_view key);

    // The key in force for the assets folder `assetsDir`; nullopt and a reason in `error`
    // when neither source gives a well-formed key.
    static std::optional<std::string> Read(std::string_view assetsDir,
                                           std::string* error = nullptr);
    // The "SecretKey" field of an app settings JSON text.
    static std::optional<std::string> FromSettingsText(std::string_view settingsJson,
                                                       std::string* error = nullptr);
};

}  // namespace RedPacketCumulative

// What the configuration loader takes from the app settings (AppConfig), the host
// (SystemInfo) and the device identity (GameUtils): the version that goes into the
// download address, the stamp of that address, and the stored user label.
#pragma once

#include <cstdint>
#include <string>

namespace KozuGames::Config {

class ConfigEnvironment {
  public:
    // The version put into "{0}" of the download address: the app settings' `version`
    // when their `versionSource` is "dy", else the app's version name.
    static std::string DownloadVersion();
    // GameUtils::CurrentTimeMillis(): only the address's cache-busting stamp uses it.
    static int64_t CurrentTimeMillis();
    // The stored "userLabel" (empty when absent).
    static std::string GetUserLabel();
    static void SetUserLabel(const std::string& label);
};

}  // namespace KozuGames::Config

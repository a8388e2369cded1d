// What the configuration loader needs from the rest of the app: the version that goes
// into the download address, the wall-clock stamp of that address, and the stored user
// label. Kept in one place so the loader has a single seam to the app settings and the
// device identity.
#pragma once

#include <cstdint>
#include <string>

namespace KozuGames::Config {

class ConfigEnvironment {
  public:
    // The version put into "{0}" of the download address: the app settings' `version`
    // when their `versionSource` is "dy", else the app's version name.
    static std::string DownloadVersion();
    // Milliseconds since 1970-01-01 UTC; only the address's cache-busting stamp uses it.
    static int64_t CurrentTimeMillis();
    // The stored "userLabel" (empty when absent).
    static std::string GetUserLabel();
    static void SetUserLabel(const std::string& label);
};

}  // namespace KozuGames::Config

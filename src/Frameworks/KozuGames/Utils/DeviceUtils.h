// The two device ids the trackers use. getDeviceIdfa() reads the Android ID through the
// bridge as GamePlugin::GetAndroidID does, but without catching or logging: a bridge
// failure reaches the caller as AndroidJavaException.
#pragma once

#include <string>

namespace KozuGames::Utils {

class DeviceUtils {
  public:
    DeviceUtils() = delete;

    // The engine's device unique identifier (SystemInfo::deviceUniqueIdentifier).
    static std::string getDeviceUDID();
    static std::string getDeviceIdfa();
};

}  // namespace KozuGames::Utils

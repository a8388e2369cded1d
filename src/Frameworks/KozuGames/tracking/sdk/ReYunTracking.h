// Desktop stand-in of the ReYun (TrackingIO) SDK, behind the calls the game makes. Each
// call is posted as JSON to the local backend (StandInBackend) under "/reyun/": "init",
// "register", "login", "event", "payment", "adshow", "adclick", with the app key and
// channel given at init. Calls before init are dropped with a log line, as the SDK
// ignores them. Main thread only.
#pragma once

#include <string>

namespace KozuGames::tracking::sdk {

class ReYunTracking {
  public:
    ReYunTracking() = delete;

    static void initWithKeyAndChannelId(const std::string& appKey, const std::string& channelId);
    static void setRegisterWithAccountID(const std::string& account);
    static void setLoginWithAccountID(const std::string& account);
    static void setEvent(const std::string& eventName);
    static void setryzf(const std::string& ryTID, const std::string& ryzfType,
                        const std::string& hbType, float hbAmount);
    static void setTrackAdShow(const std::string& adPlatform, const std::string& adId,
                               bool playSuccess);
    static void setTrackAdClick(const std::string& adPlatform, const std::string& adId);

    static bool isInitialized();
    // Forgets the key and channel (the app's stop, tests).
    static void Reset();
};

}  // namespace KozuGames::tracking::sdk

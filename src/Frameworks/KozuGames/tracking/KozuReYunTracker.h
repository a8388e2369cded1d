// The ReYun (TrackingIO) SDK plus a mirror of each of its calls to the maker's track
// server: a GET of "<track server>/track/event/?eventId=<id>&<device fields>&<pairs>"
// with a 5-second time-out, reply unread. The mirror is gated by the stored switch
// "OpenKozuReYunTracker", which the remote configuration's track-IO block sets (with the
// server's address "KozuReYunTrackerUrl"); before a remote configuration is loaded only
// the init event may pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"

namespace KozuGames::tracking {

class KozuReYunTracker : public Singleton::SingletonComponent<KozuReYunTracker> {
  public:
    enum class EventId : int32_t {
        init = 100,
        login = 101,
        reginster = 102,
        setEvent = 103,
        setryzf = 104,
        setTrackAdShow = 105,
        setTrackAdClick = 106,
    };
    static const char* EventIdName(EventId id);

    static constexpr const char* switchKey = "OpenKozuReYunTracker";
    static constexpr const char* urlKey = "KozuReYunTrackerUrl";
    static constexpr const char* kTrackPath = "/track/event/";
    static constexpr int kTimeoutSeconds = 5;

    void init(const std::string& appKey, const std::string& channelId);
    void login(const std::string& account, const std::optional<std::string>& serverId = {});
    void Register(const std::string& account);
    void setEvent(const std::string& eventName);
    void setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType,
                 float hbAmount);
    void setTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess);
    void setTrackAdClick(const std::string& adPlatform, const std::string& adId);
    void InitSeverUrl(const std::string& url) { severUrl = url; }

    // The stored server address, else the app settings' track server; "${backend}" in
    // either becomes the backend's address.
    static std::string TrackUrl();
    static bool TrackOpen();

    // The mirror of one call: `pairs` alternate names and values.
    void trackEvent(EventId eventId, const std::vector<std::string>& pairs);

    // The device fields every mirror carries, in order (filled once per run).
    static const std::vector<std::pair<std::string, std::string>>& AllUserInfo();
    // Forgets them (the app's stop runs this too).
    static void ResetAllUserInfo();

  private:
    bool isInit = false;
    std::string severUrl;
};

}  // namespace KozuGames::tracking

// The product-analytics tracker, through the host's ThinkingData plugin
// ("cn.kozu.plugin.ThinkingDataPlugin"): events whose names the app settings map
// (`thinkingdatEventDict`) go out with one of three payloads (an ad impression's revenue
// record, the withdrawal and level events' parameters, or the player's base fields),
// while the remote configuration, when there is one, allows it. "APP_Active" is reported
// once per installation; the first tracked event stores the first-active time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"

namespace KozuGames::tracking {

class ThinkingDataTracker : public Singleton::SingletonComponent<ThinkingDataTracker>,
                            public DataTracker {
  public:
    static constexpr const char* kPluginClass = "cn.kozu.plugin.ThinkingDataPlugin";
    static constexpr const char* AtadInfoKey = "callbackInfo";
    static constexpr const char* AppIDKey = "appID";
    static constexpr const char* FirstActiveTimeKey = "First_Active_Time";
    static constexpr const char* FormatFirstActiveTime = "Format_First_Active_Time";
    // The ad manager's stored first ad configuration (its appID is the "topon_appid").
    static constexpr const char* kAdConfigKey = "ADManagerConfig";
    // Events whose parameters are sent as the payload.
    static const std::vector<std::string>& parametersKey();

    void init(const std::optional<std::string>& parameters) override;
    void doManualInit(bool = true) override {}
    void login() override {}
    void trackEvent(const std::string& eventName,
                    const std::optional<std::string>& label = std::nullopt,
                    const TrackParameters* parameters = nullptr,
                    const TrackParameters* atadInfoParameters = nullptr) override;
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::optional<std::string>& parameters = std::nullopt) override;
    void Register() override {}

    // Reports "APP_Active" through the hub once per installation.
    static void appActive();
    // The app code, "@", and the Android ID (or the OAID when the app has a Tenjin key).
    static std::string GetUserId();

    // The payload of an event (JSON text; empty when it could not be built). Public for
    // the tests' sake: the host call is what the plugin receives.
    static std::string BuildPayload(const std::string& eventName, const TrackParameters* parameters,
                                    const TrackParameters* atadInfoParameters);
};

}  // namespace KozuGames::tracking

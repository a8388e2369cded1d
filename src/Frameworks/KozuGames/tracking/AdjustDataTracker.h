// The attribution tracker: events whose names the app settings map to Adjust tokens
// (`adjustTrackEventDict`), ad revenue, and the attribution network that says whether
// this install is organic. The network is stored ("AdjustAttributionNetWork"); the first
// one reported sends "AdjustOrganicJudgement" through the hub, and a caller waiting in
// GetInstallStatus hears every change. The SDK's attribution callback may come from any
// thread: it is handled on the main thread through MainThreadDispatcher.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/ad/AdDetailInfo.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"

namespace KozuGames::tracking {

class AdjustDataTracker : public Singleton::SingletonComponent<AdjustDataTracker>,
                          public DataTracker {
  public:
    static constexpr const char* kAttributionNetworkKey = "AdjustAttributionNetWork";
    static constexpr const char* kSdkObjectName = "Adjust";

    // Starts the SDK now unless the app waits for a manual start (see doManualInit).
    void init(const std::optional<std::string>& parameters) override;
    void doManualInit(bool manual = true) override;
    void login() override {}
    void trackEvent(const std::string& eventName,
                    const std::optional<std::string>& label = std::nullopt,
                    const TrackParameters* parameters = nullptr,
                    const TrackParameters* atadInfoParameters = nullptr) override;
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::optional<std::string>& = std::nullopt) override {}
    void Register() override {}

    void trackAdRevenue(const ad::AdDetailInfo& adInfo);
    // Answers at once (on the caller's thread) when the network is known; otherwise the
    // callback waits and is answered on every later attribution change. A new callback
    // replaces the waiting one.
    void GetInstallStatus(std::function<void(bool isOrganic)> callback);

    // The stored network; empty when none was reported yet.
    static std::string AdjustAttributionNetWork();
    static bool isOrganic();

    // The SDK's attribution-changed callback. Any thread.
    static void OnAttributionChanged(std::string network);

  private:
    void HandleAttribution(const std::string& network);

    int64_t initTimeMs_ = 0;
    std::function<void(bool)> checkCallBackAction;
};

}  // namespace KozuGames::tracking

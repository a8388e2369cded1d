// The single entry point through which the game reports analytics events, user
// properties, logins and registrations. It keeps one tracker per tracker class and fans
// every call out to them in registration order (a tracker that throws is logged and
// skipped), forwards every event to the analytics SDK, derives the retention and
// rewarded-video milestone events from the app-wide login and ad events, and takes
// events from the native host as JSON text.
//
//   DataTrackingManager::Instance()->trackEvent("EnterGame", {{"ScreenWidth", "1080"}});
//
// Start-up (before the first scene): StartUp(appConfig) stores the app settings and runs
// Init with the localised TalkingData key and the channel id. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"
#include "Frameworks/KozuGames/tracking/TrackParameters.h"

namespace BuildTools {
class AppConfig;
}

namespace KozuGames::tracking {

class TalkingDataSdk;

class DataTrackingManager : public Singleton::SingletonComponent<DataTrackingManager> {
  public:
    DataTrackingManager();
    ~DataTrackingManager() override;

    // Adds a tracker under its dynamic class; a second tracker of a class already
    // present is refused with an error log and the first is kept.
    void RegisterTracker(DataTracker& tracker);
    // The registered trackers' dotted class names, in fan-out order.
    static std::vector<std::string> RegisteredTrackerNames();

    void trackEvent(const std::string& eventName);
    void trackEvent(const std::string& eventName, const TrackParameters& parameters);
    void trackEvent(const std::string& eventName, const TrackParameters* parameters,
                    const TrackParameters* atadInfoParameters = nullptr);
    void userSet(const TrackParameters* parameters = nullptr);
    void login();
    void trackLevel(const std::string& type, const std::string& level);
    // Not protected: a tracker that throws here stops the fan-out.
    void trackingLogin();
    void trackingRegister();
    // Starts the trackers that wait for a manual start, when the app is set up so.
    void trackingIOManualInit();

    // Events from the native hosts, as JSON text.
    void NativeTrackEvent(const std::string& jsonData);
    void IOSNativeTrackEvent(const std::string& jsonData);

    // Stores the app settings and calls Init with the localised TalkingData key and the
    // channel id; without settings, Init runs with no key.
    static void StartUp(const BuildTools::AppConfig* appConfig);
    // Starts the analytics session when the key is not empty, then follows the app-wide
    // login, ad and purchase events and takes the expression evaluator's error events.
    void Init(const std::string& talkingDataKey, const std::string& channelId);
    // The analytics SDK every event goes to (the desktop stand-in unless replaced; tests
    // put their own here before Init).
    void SetTalkingData(std::shared_ptr<TalkingDataSdk> sdk);
    const BuildTools::AppConfig* appConfig() const { return appConfig_.get(); }

    // The app-wide events (public for the event buses and tests).
    void handleLoginEvent();
    void handleShowAdEvent();
    void handleClickAdEvent();
    void handlePurchaseEvent();

    // Called by DataTracker's destructor: the tracker leaves the registry.
    static void Forget(const DataTracker& tracker);

  protected:
    void AwakeValidly() override;
    void Start() override;
    // The base events "Base_Reception" / "Base_Backstage" of the own report tracker.
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();

    bool valid_ = false;
    std::unique_ptr<BuildTools::AppConfig> appConfig_;
    std::shared_ptr<TalkingDataSdk> talkingData_;
};

}  // namespace KozuGames::tracking

// The single entry point through which the game reports analytics events, user
// properties, logins and registrations. It keeps one tracker per tracker class and fans
// every call out to them in registration order (a tracker that throws is logged and
// skipped), forwards every event to the analytics SDK, derives the retention and
// rewarded-video milestone events from the app-wide login and ad events, and takes
// events from the native host as JSON text.
//
//   DataTrackingManager::Instance()->trackEvent("EnterGame", {{"ScreenWidth", "1080"}});
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/tracking/DataTracker.h"
#include "Frameworks/KozuGames/tracking/TrackParameters.h"

namespace KozuGames::tracking {

class DataTrackingManager : public Singleton::SingletonComponent<DataTrackingManager> {
  public:
    // Adds a tracker under its dynamic class; a second tracker of a class already
    // present is refused with an error log and the first is kept.
    void RegisterTracker(DataTracker& tracker);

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
};

}  // namespace KozuGames::tracking

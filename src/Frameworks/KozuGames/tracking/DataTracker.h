// One analytics or attribution service as the tracking hub sees it. The hub fans every
// call out to each registered tracker; a tracker decides by itself what it forwards.
// A tracker that is destroyed leaves the hub's registry on its own, so the hub never
// calls a tracker that is gone (trackers are components and die with their objects).
#pragma once

#include <optional>
#include <string>

#include "Frameworks/KozuGames/tracking/TrackParameters.h"

namespace KozuGames::tracking {

class DataTracker {
  public:
    DataTracker() = default;
    DataTracker(const DataTracker&) = delete;
    DataTracker& operator=(const DataTracker&) = delete;
    virtual ~DataTracker();

    virtual void init(const std::optional<std::string>& parameters) = 0;
    virtual void doManualInit(bool manual = true) = 0;
    virtual void login() = 0;
    // `atadInfoParameters` carries an ad impression's details; its "callbackInfo" holds
    // the ad network's impression record as JSON text.
    virtual void trackEvent(const std::string& eventName,
                            const std::optional<std::string>& label = std::nullopt,
                            const TrackParameters* parameters = nullptr,
                            const TrackParameters* atadInfoParameters = nullptr) = 0;
    virtual void trackLevel(const std::string& type, const std::string& level) = 0;
    // `parameters`: a JSON object text.
    virtual void userSet(const std::optional<std::string>& parameters = std::nullopt) = 0;
    // The player registered (`register` is a C++ keyword).
    virtual void Register() = 0;
};

}  // namespace KozuGames::tracking

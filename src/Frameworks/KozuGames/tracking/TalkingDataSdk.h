// The session analytics SDK (TalkingData) as the tracking hub calls it: a session with
// the app key and channel, exception reports, events with or without a label and
// parameters, the end of the session. Parameter values are texts, in the caller's order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace KozuGames::tracking {

class TalkingDataSdk {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~TalkingDataSdk() = default;

    virtual void SessionStarted(const std::string& appKey, const std::string& channelId) = 0;
    virtual void SetExceptionReportEnabled(bool enabled) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEventWithParameters(const std::string& eventName, const std::string& label,
                                          const Parameters& parameters) = 0;
    virtual void SessionStoped() = 0;
};

}  // namespace KozuGames::tracking

// Desktop stand-in of the ThinkingData analytics SDK behind the host's ThinkingData
// plugin: init keeps the app id, server address and user id; each event and user
// property call is then posted as JSON to "<server address>/track" and
// "<server address>/user_set" (the packaged server address is "${backend}/thinkingdata").
// Calls before init are dropped with a log line, as the SDK does. Main thread only.
#pragma once

#include <string>

namespace KozuGames::tracking::sdk {

class ThinkingDataStandIn {
  public:
    ThinkingDataStandIn() = delete;

    static void Init(const std::string& appId, const std::string& serverUrl,
                     const std::string& distinctId);
    // `properties`: the event's payload, a JSON object text (sent as text when it is not).
    static void Track(const std::string& eventName, const std::string& properties);
    static void UserSet(const std::string& properties);

    static bool IsInitialized();
    static void Reset();
};

}  // namespace KozuGames::tracking::sdk

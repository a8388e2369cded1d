// The desktop stand-in for the TalkingData SDK: every call of a started session is posted
// as one JSON object to the local backend, through the engine's HTTP client (queued on
// the calling thread, sent by the frame loop's poll, never waited for). Calls before a
// session has started with a non-empty key send nothing, as the SDK would.
//
//   POST <baseUrl>/session  {"call":"SessionStarted","appKey":...,"channelId":...}
//                           {"call":"SetExceptionReportEnabled","enabled":true}
//                           {"call":"SessionStoped"}
//   POST <baseUrl>/event    {"call":"TrackEvent","eventName":...}
//                           {"call":"TrackEventWithParameters","eventName":...,"label":...,
//                            "parameters":{...}}
//
// Each body also carries "seq" (the call's number in this process: posts travel on
// parallel connections and may arrive out of order), "deviceId" (the stored UDID) and
// "timeMs" (the wall clock).
// A base address that is empty or not http(s) (an unresolved "${backend}" when the game
// runs without a backend) sends nothing. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "Frameworks/KozuGames/tracking/TalkingDataSdk.h"

namespace KozuGames::tracking {

class TalkingDataStandIn : public TalkingDataSdk {
  public:
    static constexpr int kTimeoutSeconds = 5;

    explicit TalkingDataStandIn(std::string baseUrl);

    void SessionStarted(const std::string& appKey, const std::string& channelId) override;
    void SetExceptionReportEnabled(bool enabled) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEventWithParameters(const std::string& eventName, const std::string& label,
                                  const Parameters& parameters) override;
    void SessionStoped() override;

    bool sessionStarted() const { return started_; }
    const std::string& baseUrl() const { return baseUrl_; }

  private:
    void Post(std::string_view path, const std::string& body);

    std::string baseUrl_;
    bool sends_ = false;  // the address is one to post to
    bool started_ = false;
};

}  // namespace KozuGames::tracking

/*
 * Mirrors the analytics calls as JSON posts. Each public call passes the session and address
 * checks, builds a body with Call, has Finish stamp it and gives it to Post, which queues the
 * request and returns. The session flag is kept even when the address cannot be posted to, so the
 * session state reads the same with or without a backend. Finish's counter and Post's failure
 * state are shared by all instances in the process.
 */
#include "Frameworks/KozuGames/tracking/TalkingDataStandIn.h"

#include <memory>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Json/Json.h"
#include "Engine/Net/HttpClient.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"

namespace KozuGames::tracking {

namespace {

using engine::Json;
using Utils::GameUtils;

// The prefix match is case-sensitive and looks at nothing after the scheme.
bool IsHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

Json::Value Call(const char* name) {
    Json::Value body = Json::Value::object();
    body["call"] = name;
    return body;
}

// The body as sent: what the caller gave, then the call's number, the device and the time.
std::string Finish(Json::Value body) {
    // Counts only bodies that are really built: the first is 1, and a call dropped by the checks
    // takes no number, so a gap in the received numbers means a post that did not arrive.
    static int64_t sequence = 0;
    body["seq"] = ++sequence;
    body["deviceId"] = GameUtils::GetUDID();
    body["timeMs"] = GameUtils::CurrentTimeMillis();
    return Json::Dump(body);
}

// Failures are warnings (an error would itself be reported) and only the first of a run
// of failures is logged, so a dead backend does not flood the log.
struct FailureLog {
    // True from the first failed post until the next one that succeeds.
    bool quiet = false;
};

}  // namespace

// sends_ reads the member baseUrl_, not the moved-from argument, and so relies on baseUrl_ being
// declared first in the class.
TalkingDataStandIn::TalkingDataStandIn(std::string baseUrl)
    : baseUrl_(std::move(baseUrl)), sends_(IsHttpUrl(baseUrl_)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/')
        baseUrl_.pop_back();
}

void TalkingDataStandIn::SessionStarted(const std::string& appKey, const std::string& channelId) {
    // An empty key leaves the state as it was; it does not end a session already running.
    if (appKey.empty())
        return;
    started_ = true;
    if (!sends_)
        return;
    Json::Value body = Call("SessionStarted");
    body["appKey"] = appKey;
    body["channelId"] = channelId;
    Post("/session", Finish(std::move(body)));
}

void TalkingDataStandIn::SetExceptionReportEnabled(bool enabled) {
    if (!started_ || !sends_)
        return;
    Json::Value body = Call("SetExceptionReportEnabled");
    body["enabled"] = enabled;
    Post("/session", Finish(std::move(body)));
}

void TalkingDataStandIn::TrackEvent(const std::string& eventName) {
    if (!started_ || !sends_)
        return;
    Json::Value body = Call("TrackEvent");
    body["eventName"] = eventName;
    Post("/event", Finish(std::move(body)));
}

void TalkingDataStandIn::TrackEventWithParameters(const std::string& eventName,
                                                  const std::string& label,
                                                  const Parameters& parameters) {
    if (!started_ || !sends_)
        return;
    Json::Value body = Call("TrackEventWithParameters");
    body["eventName"] = eventName;
    body["label"] = label;
    Json::Value values = Json::Value::object();
    // A key given twice keeps its last value.
    for (const auto& [key, value] : parameters)
        values[key] = value;
    body["parameters"] = std::move(values);
    Post("/event", Finish(std::move(body)));
}

void TalkingDataStandIn::SessionStoped() {
    if (!started_)
        return;
    // Cleared before the address check, so the session ends without a backend too; a second stop
    // then sends nothing.
    started_ = false;
    if (!sends_)
        return;
    Post("/session", Finish(Call("SessionStoped")));
}

void TalkingDataStandIn::Post(std::string_view path, const std::string& body) {
    engine::HttpRequest request =
        engine::HttpRequest::Post(baseUrl_ + std::string(path), body, "application/json");
    request.timeoutSeconds = kTimeoutSeconds;
    request.connectTimeoutSeconds = kTimeoutSeconds;
    // The callback holds its own reference, so the state outlives this static if an answer comes
    // in while the process shuts down.
    static const auto failures = std::make_shared<FailureLog>();
    engine::HttpClient::Main().Send(std::move(request), [log = failures](
                                                            engine::HttpOperation& operation) {
        // An answer such as 404 counts as a failure even though the transfer itself succeeded.
        const bool failed =
            operation.result() != engine::HttpResult::Success || operation.responseCode() >= 400;
        if (!failed) {
            // A success re-arms the warning: fail, fail, success, fail logs the first and the last
            // failure.
            log->quiet = false;
        } else if (!log->quiet) {
            log->quiet = true;
            engine::Debug::LogWarning("TalkingData post failed: " + operation.error() + " (HTTP " +
                                      std::to_string(operation.responseCode()) + ")");
        }
    });
}

}  // namespace KozuGames::tracking

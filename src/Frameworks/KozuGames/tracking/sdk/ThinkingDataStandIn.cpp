/*
 * Stores the settings from Init and, for each event or user property call, builds a body with app
 * id, distinct id and kind, then posts it below the stored server address. Init itself sends
 * nothing. Payload text passes through Properties first, so a valid object is nested as JSON.
 */
#include "Frameworks/KozuGames/tracking/sdk/ThinkingDataStandIn.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/tracking/sdk/StandInBackend.h"

namespace KozuGames::tracking::sdk {

namespace {

using Json = nlohmann::ordered_json;

struct State {
    bool initialized = false;
    std::string appId;
    std::string serverUrl;
    std::string distinctId;
};

State& Shared() {
    static State state;
    return state;
}

void ResetShared() {
    Shared() = State{};
}

// {"level":3} becomes a nested object, while [1,2] or broken text goes out as a plain string; a
// parse failure does not throw.
Json Properties(const std::string& text) {
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : Json(text);
}

void Send(const char* kind, const char* path, Json fields) {
    const State& state = Shared();
    if (!state.initialized) {
        engine::Debug::Log(std::string("ThinkingData ") + kind + " before init, dropped");
        return;
    }
    Json body = {{"app_id", state.appId}, {"distinct_id", state.distinctId}, {"type", kind}};
    body.update(fields);
    std::string url = state.serverUrl;
    // The paths begin with a slash, so trailing ones are cut: "host/" and "/track" give
    // "host/track".
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    // The stored address may still hold a placeholder; it is resolved at each send, not at Init.
    StandInBackend::PostJsonToUrl(url + path, body.dump(), std::string("ThinkingData ") + kind);
}

}  // namespace

void ThinkingDataStandIn::Init(const std::string& appId, const std::string& serverUrl,
                               const std::string& distinctId) {
    // A second Init replaces all three values, and later calls use the new ones.
    State& state = Shared();
    state.initialized = true;
    state.appId = appId;
    state.serverUrl = serverUrl;
    state.distinctId = distinctId;
}

void ThinkingDataStandIn::Track(const std::string& eventName, const std::string& properties) {
    Send("track", "/track", {{"event_name", eventName}, {"properties", Properties(properties)}});
}

void ThinkingDataStandIn::UserSet(const std::string& properties) {
    Send("user_set", "/user_set", {{"properties", Properties(properties)}});
}

bool ThinkingDataStandIn::IsInitialized() {
    return Shared().initialized;
}

void ThinkingDataStandIn::Reset() {
    ResetShared();
}

}  // namespace KozuGames::tracking::sdk

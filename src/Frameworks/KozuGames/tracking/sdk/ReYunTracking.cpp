/*
 * Wraps the arguments of an SDK call in a small JSON object and passes it to Send, which adds the
 * shared app key and channel and posts the result. Init fills that shared state and has to come
 * first, because Send drops calls until the initialized flag is set; Reset returns to that
 * condition.
 */
#include "Frameworks/KozuGames/tracking/sdk/ReYunTracking.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/tracking/sdk/StandInBackend.h"

namespace KozuGames::tracking::sdk {

namespace {

using Json = nlohmann::ordered_json;

struct State {
    bool initialized = false;
    std::string appKey;
    std::string channelId;
};

State& Shared() {
    static State state;
    return state;
}

void ResetShared() {
    Shared() = State{};
}

// The operation name serves as both path ending and log name: "login" goes to "/reyun/login" and
// is logged as "ReYun login".
void Send(const char* operation, Json fields) {
    const State& state = Shared();
    if (!state.initialized) {
        engine::Debug::Log(std::string("ReYun ") + operation + " before init, ignored");
        return;
    }
    Json body = {{"appkey", state.appKey}, {"channel", state.channelId}};
    // Equal names are overwritten, so a field called appkey or channel would replace the shared
    // value.
    body.update(fields);
    StandInBackend::PostJson(std::string("/reyun/") + operation, body.dump(),
                             std::string("ReYun ") + operation);
}

}  // namespace

void ReYunTracking::initWithKeyAndChannelId(const std::string& appKey,
                                            const std::string& channelId) {
    State& state = Shared();
    // Set before Send, which would otherwise drop the init post itself. A repeated init is not
    // refused: it replaces key and channel and posts again.
    state.initialized = true;
    state.appKey = appKey;
    state.channelId = channelId;
    Send("init", Json::object());
}

void ReYunTracking::setRegisterWithAccountID(const std::string& account) {
    Send("register", {{"account", account}});
}

void ReYunTracking::setLoginWithAccountID(const std::string& account) {
    Send("login", {{"account", account}});
}

void ReYunTracking::setEvent(const std::string& eventName) {
    Send("event", {{"eventName", eventName}});
}

void ReYunTracking::setryzf(const std::string& ryTID, const std::string& ryzfType,
                            const std::string& hbType, float hbAmount) {
    // hbAmount widens from float to double in the JSON, so 0.1f goes out as roughly 0.1000000015.
    Send("payment",
         {{"ryTID", ryTID}, {"ryzfType", ryzfType}, {"hbType", hbType}, {"hbAmount", hbAmount}});
}

void ReYunTracking::setTrackAdShow(const std::string& adPlatform, const std::string& adId,
                                   bool playSuccess) {
    Send("adshow", {{"adPlatform", adPlatform}, {"adId", adId}, {"playSuccess", playSuccess}});
}

void ReYunTracking::setTrackAdClick(const std::string& adPlatform, const std::string& adId) {
    Send("adclick", {{"adPlatform", adPlatform}, {"adId", adId}});
}

bool ReYunTracking::isInitialized() {
    return Shared().initialized;
}

void ReYunTracking::Reset() {
    ResetShared();
}

}  // namespace KozuGames::tracking::sdk

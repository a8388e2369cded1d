/*
 * Keeps one process-wide state and turns start, event and ad revenue calls into JSON posts through
 * StandInBackend. A successful start stores the configuration, posts the session and then begins
 * the attribution ask, which repeats itself through timers until a body arrives or the attempts
 * run out. Session parameters are copied into each body as they stand at that moment. Reset clears
 * the state but does not recall requests or timers already under way, so these carry the
 * generation they began in and compare it when they return.
 */
#include "Frameworks/KozuGames/tracking/sdk/Adjust.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Engine/Net/UrlEncoding.h"
#include "Frameworks/KozuGames/ad/DelayToInvoke.h"
#include "Frameworks/KozuGames/tracking/sdk/StandInBackend.h"

namespace KozuGames::tracking::sdk {

namespace {

using Json = nlohmann::ordered_json;

struct State {
    bool started = false;
    Adjust::Config config;
    Adjust::Parameters sessionParameters;
    // Bumped by Reset, so a reply to an earlier session is dropped.
    unsigned generation = 0;
};

State& Shared() {
    static State state;
    return state;
}

// The old generation is read before the state is overwritten with defaults; otherwise it would
// fall back to 0 and could match a request from the first session.
void ResetShared() {
    State& state = Shared();
    const unsigned generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

// A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 gives
// {"a":"3","b":"2"}. An empty list gives {}, not null.
Json ParametersJson(const Adjust::Parameters& parameters) {
    Json object = Json::object();
    for (const auto& [key, value] : parameters)
        object[key] = value;
    return object;
}

void SdkLog(const std::string& line) {
    const State& state = Shared();
    // Verbose (0) and Debug (1) let these lines through; the default Info (2) silences them, as
    // does an unset delegate.
    if (state.config.logDelegate && state.config.logLevel <= Adjust::LogLevel::Debug)
        state.config.logDelegate("[Adjust]d: " + line);
}

// The state when started; else null, with the SDK's log line (it drops such calls).
const State* Started(const char* call) {
    const State& state = Shared();
    if (!state.started) {
        engine::Debug::Log(std::string("[Adjust]e: not started, ") + call + " dropped");
        return nullptr;
    }
    return &state;
}

// A missing key and a value that is not a string both read as empty text.
std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Asks again after a failed request, as the SDK retries until its server answers: after
// 1, 2, 4, 8 and 16 seconds, then not before the next start.
constexpr int kAttributionAttempts = 6;

void AskAttribution(int attempt = 1) {
    const State& state = Shared();
    std::string query = "app_token=" + engine::UrlEncode(state.config.appToken);
    for (const auto& [key, value] : state.sessionParameters)
        query += "&" + engine::UrlEncode(key) + "=" + engine::UrlEncode(value);
    const unsigned generation = state.generation;
    StandInBackend::Get(
        "/adjust/attribution", query, "Adjust attribution", [generation, attempt](auto body) {
            State& now = Shared();
            // The reply may arrive after a Reset, when the configuration it was asked for is gone.
            if (now.generation != generation || !now.started)
                return;
            if (!body) {
                if (attempt >= kAttributionAttempts)
                    return;
                // The wait doubles per attempt: attempt 1 gives 1 << 0 = 1 second, attempt 5 gives
                // 1 << 4 = 16, and attempt 6 has already returned above.
                const float delaySeconds = static_cast<float>(1 << (attempt - 1));
                ad::DelayToInvoke::Instance()->StartDelayToInvokeDo(
                    [generation, attempt] {
                        // Checked again because a Reset can also fall within the wait.
                        if (Shared().generation == generation && Shared().started)
                            AskAttribution(attempt + 1);
                    },
                    delaySeconds);
                return;
            }
            std::optional<AdjustAttribution> attribution = Adjust::ParseAttribution(*body);
            // Only a failed request is retried; a body that is not a JSON object ends the asking.
            if (!attribution) {
                SdkLog("attribution reply unreadable");
                return;
            }
            SdkLog("attribution network " + attribution->network);
            if (now.config.attributionChanged)
                now.config.attributionChanged(*attribution);
        });
}

}  // namespace

void Adjust::addSessionPartnerParameter(std::string key, std::string value) {
    Parameters& parameters = Shared().sessionParameters;
    for (auto& entry : parameters) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    parameters.emplace_back(std::move(key), std::move(value));
}

void Adjust::start(Config config) {
    State& state = Shared();
    if (state.started) {
        SdkLog("already started, the second start is ignored");
        return;
    }
    // Returns before anything is stored, so a later start with a token still works. This config's
    // delegate is not in place yet, hence the engine log.
    if (config.appToken.empty()) {
        engine::Debug::Log("[Adjust]e: Missing App Token, not started");
        return;
    }
    // The state must be filled before the calls below, since SdkLog and AskAttribution read the
    // configuration from it.
    state.started = true;
    state.config = std::move(config);
    SdkLog("session start");
    Json body = {
        {"app_token", state.config.appToken},
        {"environment",
         state.config.environment == Environment::Production ? "production" : "sandbox"},
        {"session_partner_params", ParametersJson(state.sessionParameters)},
    };
    StandInBackend::PostJson("/adjust/session", body.dump(), "Adjust session");
    // Without a backend, Get answers null before it returns, so the first retry is already
    // scheduled when start ends.
    AskAttribution();
}

void Adjust::trackEvent(const Event& event) {
    const State* started = Started("trackEvent");
    if (!started)
        return;
    const State& state = *started;
    Json body = {
        {"app_token", state.config.appToken},
        {"event_token", event.eventToken},
        {"partner_params", ParametersJson(event.partnerParameters)},
        {"session_partner_params", ParametersJson(state.sessionParameters)},
    };
    SdkLog("event " + event.eventToken);
    StandInBackend::PostJson("/adjust/event", body.dump(), "Adjust event");
}

void Adjust::trackAdRevenue(const AdRevenue& revenue) {
    const State* started = Started("trackAdRevenue");
    if (!started)
        return;
    const State& state = *started;
    Json body = {
        {"app_token", state.config.appToken},
        {"source", revenue.source},
        {"revenue", revenue.revenue},
        {"currency", revenue.currency},
        {"ad_revenue_network", revenue.adRevenueNetwork},
        {"ad_revenue_unit", revenue.adRevenueUnit},
        {"ad_revenue_placement", revenue.adRevenuePlacement},
        {"session_partner_params", ParametersJson(state.sessionParameters)},
    };
    SdkLog("ad revenue " + revenue.source);
    StandInBackend::PostJson("/adjust/ad_revenue", body.dump(), "Adjust ad revenue");
}

std::optional<AdjustAttribution> Adjust::ParseAttribution(std::string_view text) {
    // With exceptions turned off, bad text gives a discarded value, which fails the object test
    // below.
    Json reply = Json::parse(text, nullptr, false);
    if (!reply.is_object())
        return std::nullopt;
    AdjustAttribution attribution;
    attribution.trackerName = Text(reply, "tracker_name");
    attribution.network = Text(reply, "network");
    attribution.campaign = Text(reply, "campaign");
    attribution.adgroup = Text(reply, "adgroup");
    attribution.creative = Text(reply, "creative");
    return attribution;
}

bool Adjust::isStarted() {
    return Shared().started;
}

void Adjust::Reset() {
    ResetShared();
}

}  // namespace KozuGames::tracking::sdk

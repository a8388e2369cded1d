/*
 * Serves ad loads, impressions and settings as JSON over HTTP, with Handle routing by path and
 * method. Load draws fill or no fill, records a fill as open under a new id and then waits out the
 * latency; Claim later takes that fill out by its id and adds it to the counted impressions. The
 * mutex guards the generators, counters, fills, impressions and stopping flag, while settings_ is
 * only read after construction and needs no lock. Waiting releases the mutex, so a slow unit does
 * not hold up other requests.
 */
#include "DevServer/AdNetwork.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using nlohmann::ordered_json;

HttpResponse Answer(int status, const ordered_json& body) {
    HttpResponse response;
    response.status = status;
    response.contentType = "application/json";
    response.body = body.dump();
    return response;
}

HttpResponse Refuse(int status, const char* message) {
    return Answer(status, ordered_json{{"error", message}});
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Minus one marks a character that is no hex digit; QueryValue tests for it before combining
    // two digits.
    return -1;
}

// The decoded value of `name` in a query, or empty.
std::string QueryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        // The query moves on before the pair is examined, so the continue below cannot loop on the
        // same pair. The first matching pair wins.
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        // The equals sign must follow the name directly, so looking for "unit" does not match
        // "units=5" or a bare "unit".
        if (!pair.starts_with(name) || pair.size() <= name.size() || pair[name.size()] != '=')
            continue;
        std::string value;
        for (size_t i = name.size() + 1; i < pair.size(); ++i) {
            if (pair[i] == '+') {
                value += ' ';
            } else if (pair[i] == '%' && i + 2 < pair.size() && HexValue(pair[i + 1]) >= 0 &&
                       HexValue(pair[i + 2]) >= 0) {
                // For "%2F" this is 2 * 16 + 15 = 47, the slash. The two digits are then skipped.
                value += static_cast<char>(HexValue(pair[i + 1]) * 16 + HexValue(pair[i + 2]));
                i += 2;
            } else {
                // A percent sign without two hex digits after it is kept as it stands.
                value += pair[i];
            }
        }
        return value;
    }
    return {};
}

bool IsKnownFormat(std::string_view format) {
    return format == "rewarded" || format == "interstitial" || format == "banner" ||
           format == "mrec" || format == "appopen";
}

// Unit ids are the operator's names: printable ASCII, bounded.
bool IsPlainUnit(std::string_view unit) {
    if (unit.empty() || unit.size() > 128)
        return false;
    for (char c : unit) {
        // This leaves 0x21 to 0x7e and refuses bytes above ASCII, whether char is signed or not.
        // The unit goes into JSON answers, and dump throws on invalid UTF-8.
        if (c <= 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

// A stable hash, so that one seed gives every unit the same draws on every build.
uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    // Reading bytes as unsigned makes the hash independent of the platform's char signedness; the
    // multiplication wraps modulo 2^64.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Uses the same keys and nesting that ReadUnit accepts, so a settings answer can serve as a
// settings document. Keep the two in step.
ordered_json UnitJson(const AdUnitSettings& unit) {
    return {{"fillRate", unit.fillRate},
            {"latencyMs", unit.latencyMs},
            {"ecpm", unit.ecpm},
            {"network", unit.network},
            {"creative",
             {{"kind", unit.creativeKind},
              {"seconds", unit.seconds},
              {"skippable", unit.skippable},
              {"skipAfterSeconds", unit.skipAfterSeconds}}}};
}

}  // namespace

AdNetwork::AdNetwork(AdNetworkSettings settings, uint64_t seed)
    : settings_(std::move(settings)), seed_(seed ? seed : std::random_device{}()) {}

HttpResponse AdNetwork::Handle(const HttpRequest& request) {
    if (request.path == "/ad/load") {
        if (request.method != "GET")
            return Refuse(405, "loads are GET requests");
        return Load(request);
    }
    if (request.path == "/ad/impression") {
        if (request.method != "POST")
            return Refuse(405, "impressions are posted");
        return Claim(request);
    }
    if (request.path == "/ad/settings") {
        if (request.method != "GET")
            return Refuse(405, "settings are read with GET");
        return Settings();
    }
    return Refuse(404, "unknown ad path");
}

void AdNetwork::SetStopping(bool stopping) {
    {
        // Changing the flag under the mutex means a waiter cannot test it, miss the notification
        // and then sleep through its full latency.
        std::lock_guard lock(mutex_);
        stopping_ = stopping;
    }
    wake_.notify_all();
}

// Must be called without mutex_ held, since it locks it itself. The predicate ends the wait early
// on stopping and returns at once if the flag is already set.
void AdNetwork::WaitLatency(int latencyMs) {
    if (latencyMs <= 0)
        return;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(latencyMs), [this] { return stopping_; });
}

HttpResponse AdNetwork::Load(const HttpRequest& request) {
    std::string unit = QueryValue(request.query, "unit");
    std::string format = QueryValue(request.query, "format");
    if (!IsPlainUnit(unit))
        return Refuse(400, "a load names its ad unit (unit=...)");
    if (!IsKnownFormat(format))
        return Refuse(400, "format is rewarded, interstitial, banner, mrec or appopen");
    // The reference stays valid across the unlocked wait below because settings_ does not change.
    const AdUnitSettings& settings = settings_.For(unit);

    bool fill = false;
    std::string fillId;
    {
        std::lock_guard lock(mutex_);
        ++loads_[unit];
        auto draw = draws_.find(unit);
        // Each unit has its own generator, created at its first load from the seed and the hash of
        // its name. Loads of other units in between therefore do not shift its sequence of draws.
        if (draw == draws_.end())
            draw = draws_.emplace(unit, std::mt19937_64(seed_ ^ Fnv1a(unit))).first;
        // The draw lies in [0, 1) and the comparison is strict, so a rate of 1 always fills and a
        // rate of 0 never does.
        fill = std::uniform_real_distribution<double>(0, 1)(draw->second) < settings.fillRate;
        if (fill) {
            char id[32];
            // The counter rises before use, so the first fill is "fill-1", and its creative id
            // ends in the same number.
            std::snprintf(id, sizeof id, "fill-%llu", static_cast<unsigned long long>(++nextFill_));
            fillId = id;
            Impression impression{unit, format,
                                  "creative-" + unit + "-" + std::to_string(nextFill_),
                                  settings.ecpm / 1000.0};
            openFills_[fillId] = {std::move(impression)};
            openOrder_.push_back(fillId);
            // openOrder_ lists the keys of openFills_ from oldest to newest. The 4097th open fill
            // pushes out the oldest, whose impression then gets 404.
            if (openOrder_.size() > kMaxOpenFills) {
                openFills_.erase(openOrder_.front());
                openOrder_.pop_front();
            }
        }
    }
    // The outcome is drawn before the wait and outside the lock, so latency does not change the
    // order of draws.
    WaitLatency(settings.latencyMs);
    if (!fill)
        return Answer(200, {{"fill", false}, {"code", 204}, {"message", "No Fill"}});
    std::lock_guard lock(mutex_);
    // Other loads may have pushed this fill out while the mutex was free, so it is looked up again
    // instead of keeping an iterator. If it is gone, the creative id is empty.
    auto open = openFills_.find(fillId);
    std::string creativeId = open == openFills_.end() ? "" : open->second.impression.creativeId;
    return Answer(200, {{"fill", true},
                        {"unit", unit},
                        {"format", format},
                        {"network", settings.network},
                        {"networkPlacement", settings.network + "-" + unit},
                        {"creativeId", creativeId},
                        {"ecpm", settings.ecpm},
                        {"revenue", settings.ecpm / 1000.0},
                        {"precision", "exact"},
                        {"impression", fillId},
                        {"creative",
                         {{"kind", settings.creativeKind},
                          {"seconds", settings.seconds},
                          {"skippable", settings.skippable},
                          {"skipAfterSeconds", settings.skipAfterSeconds}}}});
}

HttpResponse AdNetwork::Claim(const HttpRequest& request) {
    if (request.body.size() > kMaxImpressionBody)
        return Refuse(413, "impression too large");
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // refuses with 400.
    ordered_json body = ordered_json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("impression") ||
        !body["impression"].is_string())
        return Refuse(400, "an impression names its fill ({\"impression\":\"fill-...\"})");
    std::lock_guard lock(mutex_);
    auto open = openFills_.find(body["impression"].get<std::string>());
    if (open == openFills_.end())
        return Refuse(404, "no such fill, or its impression was already counted");
    // Moved out first, because the erase destroys the stored fill. Lookup and removal share one
    // lock, so of two claims for the same id only one is counted.
    Impression impression = std::move(open->second.impression);
    openFills_.erase(open);
    // Keeps the order list in step with the map; this scans the list, which is bounded by
    // kMaxOpenFills.
    std::erase(openOrder_, body["impression"].get<std::string>());
    impressions_.push_back(impression);
    return Answer(200, {{"unit", impression.unit},
                        {"creativeId", impression.creativeId},
                        {"revenue", impression.revenue},
                        {"precision", "exact"}});
}

HttpResponse AdNetwork::Settings() const {
    // An explicit object makes an empty set of units come out as {} and not null.
    ordered_json units = ordered_json::object();
    for (const auto& [name, unit] : settings_.units)
        units[name] = UnitJson(unit);
    return Answer(200, {{"default", UnitJson(settings_.defaults)}, {"units", units}});
}

std::vector<AdNetwork::Impression> AdNetwork::Impressions() const {
    // The list is copied under the lock, so the caller's copy is unaffected by later claims.
    std::lock_guard lock(mutex_);
    return impressions_;
}

int AdNetwork::LoadCount(std::string_view unit) const {
    std::lock_guard lock(mutex_);
    auto found = loads_.find(unit);
    // Loads count whether or not they filled. A unit that was never requested gives 0 and gets no
    // entry.
    return found == loads_.end() ? 0 : found->second;
}

}  // namespace devserver

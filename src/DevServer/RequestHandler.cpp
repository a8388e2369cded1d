/*
 * Routes each HTTP request by its path to the sealed game messages, the configuration document,
 * the reports or the ads. A message is checked, unsealed, compared with the replay memory, handed
 * to the reward service and answered with a sealed body; a report is limited, stored and then
 * answered. Open has to succeed before requests are handled, since it loads the key, opens the
 * store and refills the replay memory from it. Standard exceptions thrown on the way become a 500
 * in Handle. The report settings may change while requests are served, so they have a lock.
 */
#include "DevServer/RequestHandler.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "DevServer/AdNetwork.h"
#include "DevServer/PartnerEndpoints.h"
#include "DevServer/ReplayGuard.h"
#include "DevServer/RewardService.h"
#include "RedPacketCumulative/Network/MessageKey.h"
#include "RedPacketCumulative/Network/MessageSeal.h"

namespace devserver {

namespace {

HttpResponse Text(int status, std::string text) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(text);
    return response;
}

// Header values the reward model keeps: printable ASCII, bounded.
bool IsPlainHeaderValue(std::string_view value) {
    if (value.size() > 256)
        return false;
    for (char c : value) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second.
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

// Exactly 13 digits: a leading zero would give the same instant another key text, and so
// another sealed form of one request.
bool ParseTimestamp(std::string_view text, int64_t* value) {
    if (text.size() != 13 || text[0] == '0')
        return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Thirteen digits stay below 10^13, so this cannot overflow int64_t.
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

bool IsReportPath(std::string_view path) {
    return PartnerEndpoints::IsPartnerPath(path) || path == "/report/login" ||
           path == "/report/batch/event" || path == "/track/event/" || path == "/track/event" ||
           path == "/MusicError" || path == "/talkingdata/session" || path == "/talkingdata/event";
}

// Headers not worth keeping with a stored report.
bool IsTransportHeader(std::string_view name) {
    for (const char* skip : {"Host", "Connection", "Content-Length", "Accept", "Accept-Encoding",
                             "REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) {
        if (HeaderNameEquals(name, skip))
            return true;
    }
    return false;
}

constexpr int64_t kMinuteMs = 60 * 1000;

// The device a report comes from, as the game names it: "deviceUDID" in the JSON body of
// the report server's requests, or in the query of a track event. Empty when it names none.
std::string ReportDevice(const HttpRequest& request) {
    std::string_view query = request.query;
    while (!query.empty()) {
        // For the last pair find gives npos and substr takes the whole rest; the min below then
        // keeps remove_prefix within the query. With "a=1&deviceUDID=x" the first pass removes
        // four characters and the second returns "x". The value is taken as it stands, without
        // percent-decoding.
        std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        if (pair.starts_with("deviceUDID="))
            return std::string(pair.substr(11, 256));
    }
    if (!request.path.starts_with("/report/"))
        return {};
    // The last argument turns parse exceptions off: malformed JSON gives a discarded value, which
    // is not an object, so such a report counts as naming no device.
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object())
        return {};
    auto it = body.find("deviceUDID");
    if (it == body.end() || !it->is_string())
        return {};
    return it->get<std::string>().substr(0, 256);
}

HttpResponse TooMany(std::string text, int64_t waitMs) {
    HttpResponse response = Text(429, std::move(text));
    // Retry-After is in whole seconds, so the wait is rounded up: 1 ms and 1000 ms both give 1,
    // and 1001 ms gives 2. Rounding down would invite a retry that comes too early.
    response.headers.emplace_back("Retry-After", std::to_string((waitMs + 999) / 1000));
    return response;
}

}  // namespace

// The other members are built from options_, so it must stay declared ahead of them. The ad
// network begins with default settings when none were given, and Open may replace it.
RequestHandler::RequestHandler(ServerOptions options)
    : options_(std::move(options)),
      service_(std::make_unique<RewardService>(options_)),
      replay_(std::make_unique<ReplayGuard>(options_.timestampWindowMs)),
      ads_(std::make_unique<AdNetwork>(options_.adNetwork.value_or(AdNetworkSettings{}),
                                       options_.seed)),
      messageRate_(options_.limits.messagesPerAddressPerMinute, kMinuteMs,
                   options_.limits.messageAddressBurst),
      reportDeviceRate_(options_.limits.reportsPerDevicePerMinute, kMinuteMs,
                        options_.limits.reportDeviceBurst),
      reportAddressRate_(options_.limits.reportsPerAddressPerMinute, kMinuteMs,
                         options_.limits.reportAddressBurst),
      reportSettings_(options_.report) {
    options_.attributionNetwork =
        PartnerEndpoints::ResolveAttributionNetwork(options_.attributionNetwork);
}

RequestHandler::~RequestHandler() = default;

bool RequestHandler::Open(std::string* error) {
    if (options_.secretKey.empty()) {
        auto key = RedPacketCumulative::MessageKey::Read(options_.assetsDir, error);
        if (!key)
            return false;
        secretKey_ = *key;
    } else {
        secretKey_ = options_.secretKey;
    }
    // Settings given in the options win over the asset file; without an assets folder the ad
    // network made by the constructor stays.
    if (!options_.adNetwork && !options_.assetsDir.empty()) {
        auto ads = AdNetworkSettings::ReadFile(
            options_.assetsDir + "/" + AdNetworkSettings::kAssetPath, error);
        if (!ads)
            return false;
        ads_ = std::make_unique<AdNetwork>(std::move(*ads), options_.seed);
    }
    if (!service_->Open(options_.dataDir, error))
        return false;
    try {
        // The lower bound is the one HandleMessage applies to timestamps, so older seals need not
        // be remembered: their requests are refused as stale.
        for (const auto& seal : service_->SeenSeals(NowMs() - options_.timestampWindowMs))
            replay_->Remember(seal.timestampMs, seal.digest);
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("cannot read the seen seals: ") + e.what();
        return false;
    }
    return true;
}

// The flag goes to the AdNetwork held at this moment. Open can put another one in its place, so
// call this after Open.
void RequestHandler::SetStopping(bool stopping) {
    ads_->SetStopping(stopping);
}

// Milliseconds since the Unix epoch unless options_.clockMs is set; the timestamp window and the
// rate limits then follow that clock.
int64_t RequestHandler::NowMs() const {
    if (options_.clockMs)
        return options_.clockMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Drops one slash of a doubled leading pair, so "//d/x" gives "/d/x". An empty result tells Handle
// that the path is not a message.
std::string RequestHandler::MessagePath(std::string_view path) {
    if (path.starts_with("//d/"))
        path.remove_prefix(1);
    if (!path.starts_with("/d/"))
        return {};
    return std::string(path);
}

HttpResponse RequestHandler::Handle(const HttpRequest& request) {
    try {
        std::string messagePath = MessagePath(request.path);
        if (!messagePath.empty())
            return HandleMessage(request, messagePath);
        // The prefix is eight characters long, so the size test asks for something after it. What
        // follows does not matter: HandleConfig serves the same document for each such path.
        if (request.path.starts_with("/config/") && request.path.size() > 8) {
            return HandleConfig(request);
        }
        if (IsReportPath(request.path))
            return HandleReport(request);
        if (AdNetwork::IsAdPath(request.path))
            return ads_->Handle(request);
        return Text(404, "not found");
    } catch (const std::exception& e) {
        return Text(500, std::string("server error: ") + e.what());
    }
}

// The path, method and size are checked first, then the address rate, the timestamp, the seal and
// the replay memory. A request refused before Accept is not remembered and may be sent again
// unchanged; once accepted, the same bytes count as a replay even if a later step refused them.
HttpResponse RequestHandler::HandleMessage(const HttpRequest& request, const std::string& path) {
    if (!RewardService::IsMessagePath(path))
        return Text(404, "unknown message path");
    if (request.method != "POST")
        return Text(405, "messages are posted");
    if (request.body.size() > kMaxMessageBytes)
        return Text(413, "message too large");
    // Before any work on the body, so that a flood of bad requests is cheap to turn away.
    int64_t arrivedMs = NowMs();
    if (!messageRate_.Allow(request.remoteAddress, arrivedMs)) {
        return TooMany("too many requests from this address",
                       messageRate_.WaitMs(request.remoteAddress, arrivedMs));
    }

    const std::string* timestampText = FindHeader(request.headers, "timestamp");
    int64_t timestampMs = 0;
    if (!timestampText || !ParseTimestamp(*timestampText, &timestampMs)) {
        return Text(400, "missing or malformed timestamp header (13 digits)");
    }
    // One clock reading serves both this check and Accept, so they draw the same lower bound. Both
    // ends are inclusive: with a window of 300000 ms, a timestamp exactly that old still passes.
    int64_t now = NowMs();
    if (timestampMs < now - options_.timestampWindowMs ||
        timestampMs > now + options_.timestampWindowMs) {
        return Text(401, "stale timestamp");
    }
    // Takes the header's text and not the parsed number, because the text itself goes into the
    // key.
    auto unsealed =
        RedPacketCumulative::MessageSeal::Unseal(request.body, secretKey_, *timestampText);
    if (!unsealed.ok)
        return Text(401, "bad seal: " + unsealed.error);
    // Comes after unsealing, so that only bodies whose seal opened take up room in the replay
    // memory.
    std::string seal = ReplayGuard::Digest(request.body);
    if (!replay_->Accept(timestampMs, seal, now))
        return Text(409, "replayed request");

    const std::string* deviceUdid = FindHeader(request.headers, "deviceudid");
    const std::string* gamePackage = FindHeader(request.headers, "gamePackage");
    if (!deviceUdid || deviceUdid->empty() || !IsPlainHeaderValue(*deviceUdid)) {
        return Text(400, "missing or malformed deviceudid header");
    }
    // Unlike deviceudid, gamePackage may be empty, but it must be present.
    if (!gamePackage || !IsPlainHeaderValue(*gamePackage)) {
        return Text(400, "missing or malformed gamePackage header");
    }

    // Passed by address, so the service can tell that it already saved the seal along with the
    // request's own writes.
    bool sealStored = false;
    MessageContext context{*deviceUdid, *gamePackage, request.remoteAddress, timestampMs, now,
                           seal,        &sealStored};
    MessageOutcome outcome = service_->Handle(path, unsealed.payload, context);
    // A request that wrote nothing still leaves its seal, so a replay after a restart is seen.
    if (!sealStored) {
        std::string error;
        // A failed store turns even a finished outcome into a 500, so no normal answer goes out
        // for a seal that a restart would forget.
        if (!service_->StoreSeal(timestampMs, seal, &error))
            return Text(500, "server error: " + error);
    }
    if (!outcome.sealed)
        return Text(outcome.status, std::move(outcome.body));

    // The header and the seal must use this same text. A second call of NowMs could give another
    // value, and the body would no longer match the timestamp sent with it.
    std::string serverTimestamp = std::to_string(NowMs());
    HttpResponse response;
    response.status = outcome.status;
    response.contentType = "application/octet-stream";
    response.headers.emplace_back("servertimestamp", serverTimestamp);
    response.body =
        RedPacketCumulative::MessageSeal::Seal(outcome.body, secretKey_, serverTimestamp);
    return response;
}

// Opens the file anew for each request, so an edited document is served without a restart. The
// file name is built from options_.assetsDir alone, with nothing taken from the request.
HttpResponse RequestHandler::HandleConfig(const HttpRequest& request) {
    if (request.method != "GET")
        return Text(405, "the configuration is fetched with GET");
    std::string path = options_.assetsDir;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += "Configs/GameConfig/GameConfig.json";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Text(404, "no configuration document");
    HttpResponse response;
    response.contentType = "application/json";
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return response;
}

// The report is stored only after the size and both rates have passed, and before the answer is
// chosen, so refused reports leave no record. If storing throws, Handle answers 500.
HttpResponse RequestHandler::HandleReport(const HttpRequest& request) {
    if (request.method != "POST" && request.method != "GET") {
        return Text(405, "reports are posted");
    }
    int64_t limit = ReportLimitBytes(request.path);
    if (request.body.size() > static_cast<uint64_t>(limit))
        return Text(413, "report too large (at most " + std::to_string(limit) + " bytes here)");
    int64_t now = NowMs();
    if (!reportAddressRate_.Allow(request.remoteAddress, now)) {
        return TooMany("too many reports from this address",
                       reportAddressRate_.WaitMs(request.remoteAddress, now));
    }
    // ReportDevice may parse the whole body, so it is skipped when this limit is off. A report
    // that names no device is held by the address limit alone. One refused here has already used
    // up a request of its address.
    if (reportDeviceRate_.enabled()) {
        std::string device = ReportDevice(request);
        if (!device.empty() && !reportDeviceRate_.Allow(device, now)) {
            return TooMany("too many reports from this device",
                           reportDeviceRate_.WaitMs(device, now));
        }
    }
    ReceivedReport report;
    report.path = request.path;
    report.method = request.method;
    report.query = request.query;
    for (const auto& [name, value] : request.headers) {
        if (!IsTransportHeader(name))
            report.headers.emplace_back(name, value);
    }
    report.body = request.body;
    report.timeMs = now;
    service_->AddReport(report);

    if (PartnerEndpoints::IsPartnerPath(request.path))
        return PartnerEndpoints::Answer(request, options_.attributionNetwork);
    HttpResponse response;
    if (request.path == "/report/login" || request.path == "/report/batch/event") {
        // Held while the text is built, since SetReportSettings may replace the event list from
        // another thread.
        std::lock_guard lock(reportSettingsLock_);
        response.contentType = "application/json";
        response.body = request.path == "/report/login" ? reportSettings_.LoginAnswer()
                                                        : reportSettings_.BatchAnswer();
    } else {
        response.body = "ok";
    }
    return response;
}

int64_t RequestHandler::ReportLimitBytes(std::string_view path) const {
    const ServerLimits& l = options_.limits;
    // Paths not named here share the track event limit.
    int64_t limit = path == "/report/login"         ? l.reportLoginMaxBytes
                    : path == "/report/batch/event" ? l.reportBatchMaxBytes
                    : path == "/MusicError"         ? l.errorReportMaxBytes
                                                    : l.trackEventMaxBytes;
    int64_t ceiling = static_cast<int64_t>(kMaxReportBytes);
    // A configured limit of zero, below zero or above the ceiling gives the ceiling, so the
    // options can only lower kMaxReportBytes. This also keeps negative settings out of the
    // unsigned comparison in HandleReport.
    return limit > 0 && limit < ceiling ? limit : ceiling;
}

std::vector<ReceivedReport> RequestHandler::ReceivedReports(std::string_view path) {
    return service_->Reports(path);
}

void RequestHandler::SetReportSettings(ReportSettings settings) {
    // Replaces the settings whole under the lock, so an answer shows either the old table or the
    // new one, never a mix.
    std::lock_guard lock(reportSettingsLock_);
    reportSettings_ = std::move(settings);
}

LedgerTotals RequestHandler::Totals() {
    return service_->Totals();
}

}  // namespace devserver

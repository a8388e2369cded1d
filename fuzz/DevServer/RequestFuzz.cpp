// The local server's request handling fed straight with arbitrary requests (no sockets).
// Input: byte 0 picks the path, byte 1 the headers, sealing and query, the rest is the body. In a
// sealed body "$T" becomes the request's timestamp and "$U" the id of a logged-in player, so
// the fuzzer reaches the reward model. After every request the ledger must match the
// balances: bad input never changes money without a ledger entry.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DevServer/RequestHandler.h"
#include "DevServer/RewardService.h"
#include "RedPacketCumulative/Network/MessageSeal.h"

namespace {

using devserver::HttpRequest;
using devserver::RequestHandler;
using RedPacketCumulative::MessageSeal;

constexpr char kKey[] = "0123456789ABCDEF0123456789ABCDEF";
constexpr char kDevice[] = "fuzz-device";
constexpr char kPackage[] = "com.number.fuzz";
int64_t clockMs = 1'700'010'000'000;

std::string ReplaceAll(std::string_view text, std::string_view from, const std::string& to) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at, from.size()) == from) {
            out += to;
            at += from.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

HttpRequest Sealed(const std::string& path, std::string body, int64_t userId) {
    std::string timestamp = std::to_string(++clockMs);
    body = ReplaceAll(ReplaceAll(body, "$T", timestamp), "$U", std::to_string(userId));
    HttpRequest request;
    request.method = "POST";
    request.path = path;
    request.headers = {{"gamePackage", kPackage},
                       {"deviceudid", kDevice},
                       {"apiver", "2.0"},
                       {"timestamp", timestamp}};
    request.body = MessageSeal::Seal(body, kKey, timestamp);
    return request;
}

struct Harness {
    Harness() {
        devserver::ServerOptions options;
        options.secretKey = kKey;
        options.seed = 1;
        options.clockMs = [] { return clockMs; };
        // Every request comes from one address: its rates would soon refuse everything before
        // the reward model or the report parsing is reached. The pace and caps stay on.
        options.limits.messagesPerAddressPerMinute = 0;
        options.limits.messagesPerPlayerPerMinute = 0;
        options.limits.reportsPerAddressPerMinute = 0;
        handler = std::make_unique<RequestHandler>(options);
        std::string error;
        if (!handler->Open(&error))
            std::abort();
        auto login = handler->Handle(Sealed("//d/login",
                                            std::string(R"({"userID":0,"time":$T,"deviceudid":")") +
                                                kDevice + R"(","gamePackage":")" + kPackage +
                                                R"(","language":0})",
                                            0));
        if (login.status != 200)
            std::abort();
    }
    std::unique_ptr<RequestHandler> handler;
    int64_t userId = 1;  // the first player of a fresh database
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    if (size < 2)
        return 0;
    const auto& paths = devserver::RewardService::MessagePaths();
    std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    uint8_t pick = data[0];
    uint8_t flags = data[1];

    std::string path;
    size_t choice = pick % (paths.size() + 6);
    if (choice < paths.size()) {
        path = (pick & 0x80 ? "/" : "") + paths[choice];
    } else {
        const char* others[] = {"/config/x", "/report/login", "/track/event/", "/MusicError",
                                "/d/unknown"};
        if (choice - paths.size() < 5) {
            path = others[choice - paths.size()];
        } else {
            auto newline = body.find('\n');
            path = body.substr(0, newline);
            body = newline == std::string::npos ? "" : body.substr(newline + 1);
        }
    }

    HttpRequest request;
    if (flags & 1) {
        request = Sealed(path, body, harness.userId);
    } else {
        request.method = "POST";
        request.path = path;
        request.body = body;
        request.headers = {{"timestamp", std::to_string(clockMs)},
                           {"deviceudid", kDevice},
                           {"gamePackage", kPackage}};
    }
    if (flags & 2)
        request.method = "GET";
    if (flags & 4)
        request.headers.erase(request.headers.begin() + 1);  // no device
    if (flags & 8)
        request.headers.back().second = std::string(body.substr(0, 40));
    if (flags & 16)
        clockMs += 10 * 60 * 1000;  // later requests see old timestamps as stale
    if (flags & 32) {
        // "body?query": a query as track events carry it (it names the reporting device).
        auto mark = request.body.find('?');
        if (mark != std::string::npos) {
            request.query = request.body.substr(mark + 1);
            request.body.resize(mark);
        }
    }

    auto response = harness.handler->Handle(request);
    if (response.status < 200 || response.status > 599)
        std::abort();

    auto totals = harness.handler->Totals();
    if (totals.ledgerMoneyMinor != totals.balanceMoneyMinor ||
        totals.ledgerMelon != totals.balanceMelon ||
        totals.ledgerThirdMinor != totals.balanceThirdMinor) {
        std::abort();
    }
    return 0;
}

// Everything the local server answers, as one function from request to response with no
// sockets: the sealed "/d/..." messages (checked for a valid seal, a fresh timestamp and no
// replay before the reward model sees them), the configuration document under "/config/",
// and the report, track and error endpoints, whose requests are stored for reading back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DevServer/HttpExchange.h"
#include "DevServer/PlayerStore.h"
#include "DevServer/RateLimiter.h"
#include "DevServer/ServerOptions.h"

namespace devserver {

class AdNetwork;
class RewardService;
class ReplayGuard;

class RequestHandler {
  public:
    static constexpr size_t kMaxMessageBytes = 64 * 1024;
    // The largest body any path takes (the socket layer's limit); each report path has its
    // own, smaller one in ServerLimits.
    static constexpr size_t kMaxReportBytes = 1024 * 1024;

    explicit RequestHandler(ServerOptions options);
    ~RequestHandler();

    // Reads the message key (unless given) and opens the database.
    bool Open(std::string* error);

    // Thread-safe; never throws.
    HttpResponse Handle(const HttpRequest& request);

    std::vector<ReceivedReport> ReceivedReports(std::string_view path = {});
    LedgerTotals Totals();
    int64_t NowMs() const;

    // The message path of a request path ("//d/login" and "/d/login" give "/d/login"),
    // or empty when it is not one.
    static std::string MessagePath(std::string_view path);

    // The ad path's network (its impressions, for tests and the operator).
    AdNetwork& Ads() { return *ads_; }
    // While the server stops, answers still waiting out a latency go out at once.
    void SetStopping(bool stopping);

  private:
    HttpResponse HandleMessage(const HttpRequest& request, const std::string& path);
    HttpResponse HandleConfig(const HttpRequest& request);
    HttpResponse HandleReport(const HttpRequest& request);
    int64_t ReportLimitBytes(std::string_view path) const;

    ServerOptions options_;
    std::string secretKey_;
    std::unique_ptr<RewardService> service_;
    std::unique_ptr<ReplayGuard> replay_;
    std::unique_ptr<AdNetwork> ads_;
    RateLimiter messageRate_;        // per client address
    RateLimiter reportDeviceRate_;   // per device named in a report
    RateLimiter reportAddressRate_;  // per client address
};

}  // namespace devserver

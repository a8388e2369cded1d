// The backend of the simulated mediation SDK: "GET /ad/load" answers fill or no fill for an
// ad unit by its fill rate (seeded, so a run can be repeated), after the unit's latency, with
// its eCPM and creative; "POST /ad/impression" turns a shown fill into its revenue, once.
// "GET /ad/settings" gives the settings in force. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "DevServer/AdNetworkSettings.h"
#include "DevServer/HttpExchange.h"

namespace devserver {

class AdNetwork {
  public:
    // seed 0 picks a random seed.
    AdNetwork(AdNetworkSettings settings, uint64_t seed);

    static bool IsAdPath(std::string_view path) { return path.starts_with("/ad/"); }
    HttpResponse Handle(const HttpRequest& request);

    // While stopping, answers waiting out their latency go out at once (the server is
    // joining its workers).
    void SetStopping(bool stopping);

    struct Impression {
        std::string unit;
        std::string format;
        std::string creativeId;
        double revenue = 0;
    };
    std::vector<Impression> Impressions() const;
    int LoadCount(std::string_view unit) const;

    // Fills whose impressions were never reported are forgotten beyond this many.
    static constexpr size_t kMaxOpenFills = 4096;
    static constexpr size_t kMaxImpressionBody = 1024;

  private:
    HttpResponse Load(const HttpRequest& request);
    HttpResponse Claim(const HttpRequest& request);
    HttpResponse Settings() const;
    void WaitLatency(int latencyMs);

    struct OpenFill {
        Impression impression;
    };

    AdNetworkSettings settings_;
    uint64_t seed_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, std::mt19937_64, std::less<>> draws_;  // per unit
    std::map<std::string, int, std::less<>> loads_;
    uint64_t nextFill_ = 0;
    std::map<std::string, OpenFill> openFills_;
    std::deque<std::string> openOrder_;
    std::vector<Impression> impressions_;
};

}  // namespace devserver

// Desktop stand-in of the Adjust attribution SDK, behind the calls the game makes: start
// with a configuration, session partner parameters, events with partner parameters, ad
// revenue and the attribution-changed callback. Everything it is given is posted to the
// local backend (StandInBackend): "/adjust/session" at start, "/adjust/event",
// "/adjust/ad_revenue"; after start it asks "/adjust/attribution" for this install's
// network and hands the answer to the attribution callback, as the SDK does once its
// server has attributed the install (a failed ask is repeated after 1, 2, 4, 8 and 16
// seconds of game time). Calls before start, and a start without an app
// token, are dropped with a log line, as the SDK does. Main thread only (replies arrive in the HTTP
// client's poll); the attribution callback must not assume it (on a phone it may come from
// the SDK's own thread).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KozuGames::tracking::sdk {

struct AdjustAttribution {
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
};

class Adjust {
  public:
    Adjust() = delete;

    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error };
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    struct Config {
        std::string appToken;
        Environment environment = Environment::Sandbox;
        LogLevel logLevel = LogLevel::Info;
        std::function<void(const std::string& line)> logDelegate;
        std::function<void(const AdjustAttribution&)> attributionChanged;
    };

    struct Event {
        explicit Event(std::string token) : eventToken(std::move(token)) {}
        void addPartnerParameter(std::string key, std::string value) {
            partnerParameters.emplace_back(std::move(key), std::move(value));
        }
        std::string eventToken;
        Parameters partnerParameters;
    };

    struct AdRevenue {
        explicit AdRevenue(std::string sourceName) : source(std::move(sourceName)) {}
        void setRevenue(double amount, std::string currencyCode) {
            revenue = amount;
            currency = std::move(currencyCode);
        }
        std::string source;
        double revenue = 0;
        std::string currency;
        std::string adRevenueNetwork;
        std::string adRevenueUnit;
        std::string adRevenuePlacement;
    };

    // Kept and sent with the session; may be given before start.
    static void addSessionPartnerParameter(std::string key, std::string value);
    // A second start is ignored with a log line, as the SDK does.
    static void start(Config config);
    static void trackEvent(const Event& event);
    static void trackAdRevenue(const AdRevenue& revenue);
    static bool isStarted();
    // The backend's attribution answer; nullopt for text that is not a JSON object.
    static std::optional<AdjustAttribution> ParseAttribution(std::string_view text);

    // Forgets the configuration and the session parameters (the app's stop, tests).
    static void Reset();
};

}  // namespace KozuGames::tracking::sdk

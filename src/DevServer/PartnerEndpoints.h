// The endpoints of the desktop stand-ins for the outside attribution and analytics SDKs.
// Each is stored like a report (path, query, body) and answered "ok", except
// "/adjust/attribution", which answers this install's attribution as JSON from the
// server's setting (ServerOptions::attributionNetwork):
//   {"tracker_name": "<network>::<campaign>", "network": "<network>", "campaign": "..."}
// "Organic" gives an organic install, any other name a campaign's.
//
//   POST /adjust/session /adjust/event /adjust/ad_revenue
//   GET  /adjust/attribution
//   POST /thinkingdata/track /thinkingdata/user_set
//   POST /reyun/init /reyun/register /reyun/login /reyun/event /reyun/payment
//        /reyun/adshow /reyun/adclick
#pragma once

#include <string>
#include <string_view>

#include "DevServer/HttpExchange.h"

namespace devserver {

class PartnerEndpoints {
  public:
    PartnerEndpoints() = delete;

    // What a fresh local install is attributed to: a campaign, so that the cash layer is
    // live on a first local start.
    static constexpr const char* kDefaultAttributionNetwork = "Local Campaign";
    // Overrides the default for the embedded server and number-devserver alike.
    static constexpr const char* kAttributionEnvironment = "NUMBER_ATTRIBUTION_NETWORK";

    static bool IsPartnerPath(std::string_view path);
    // The setting as given, else the environment's, else the default.
    static std::string ResolveAttributionNetwork(const std::string& configured);
    // The answer to a stored partner request.
    static HttpResponse Answer(const HttpRequest& request, const std::string& attributionNetwork);
};

}  // namespace devserver

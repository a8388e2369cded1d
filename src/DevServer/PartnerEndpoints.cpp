/*
 * Matches partner request paths exactly and builds their answers, keeping no state between calls.
 * The network name is resolved first, from the setting, the environment or the default, and then
 * handed to the answer. The attribution path turns it into JSON, and a request with another path
 * gets a plain "ok" without a check against the path list.
 */
#include "DevServer/PartnerEndpoints.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace devserver {

bool PartnerEndpoints::IsPartnerPath(std::string_view path) {
    static constexpr std::string_view kPaths[] = {
        "/adjust/session",     "/adjust/event",       "/adjust/ad_revenue",
        "/adjust/attribution", "/thinkingdata/track", "/thinkingdata/user_set",
        "/reyun/init",         "/reyun/register",     "/reyun/login",
        "/reyun/event",        "/reyun/payment",      "/reyun/adshow",
        "/reyun/adclick",
    };
    for (std::string_view known : kPaths) {
        if (path == known)
            return true;
    }
    return false;
}

std::string PartnerEndpoints::ResolveAttributionNetwork(const std::string& configured) {
    if (!configured.empty())
        return configured;
    // A variable that is set but empty counts as unset.
    if (const char* value = std::getenv(kAttributionEnvironment); value && *value)
        return value;
    return kDefaultAttributionNetwork;
}

HttpResponse PartnerEndpoints::Answer(const HttpRequest& request,
                                      const std::string& attributionNetwork) {
    HttpResponse response;
    if (request.path != "/adjust/attribution") {
        response.body = "ok";
        return response;
    }
    // "ORGANIC" would count as a campaign. "Local Campaign" gives the tracker name "Local
    // Campaign::local", "Organic" gives "Organic" and an empty campaign.
    const bool organic = attributionNetwork == "Organic" || attributionNetwork == "organic";
    const std::string campaign = organic ? "" : "local";
    nlohmann::ordered_json body = {
        {"tracker_name", organic ? attributionNetwork : attributionNetwork + "::" + campaign},
        {"network", attributionNetwork},
        {"campaign", campaign},
        {"adgroup", ""},
        {"creative", ""},
    };
    response.contentType = "application/json";
    response.body = body.dump();
    return response;
}

}  // namespace devserver

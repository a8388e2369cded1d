/*
 * Resolves the backend address and sends requests through the main HTTP client, dropping a call
 * before it goes out when there is no address. PostJson builds a full address and continues in
 * PostJsonToUrl, so both kinds of post share one send path; Get builds its own request and reports
 * back through reply.
 */
#include "Frameworks/KozuGames/tracking/sdk/StandInBackend.h"

#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Net/HttpClient.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"

namespace KozuGames::tracking::sdk {

namespace {

constexpr std::string_view kPlaceholder = "${backend}";

}  // namespace

std::optional<std::string> StandInBackend::BaseUrl() {
    std::string base = Config::ConfigPlaceholders::Apply(kPlaceholder);
    // An unchanged placeholder means nothing was filled in for it, which counts the same as an
    // empty address.
    if (base.empty() || base == kPlaceholder)
        return std::nullopt;
    return base;
}

void StandInBackend::PostJson(std::string_view path, std::string body, std::string_view what) {
    std::optional<std::string> base = BaseUrl();
    if (!base) {
        engine::Debug::Log(std::string(what) + ": no backend, not sent");
        return;
    }
    PostJsonToUrl(*base + std::string(path), std::move(body), what);
}

void StandInBackend::PostJsonToUrl(std::string url, std::string body, std::string_view what) {
    url = Config::ConfigPlaceholders::Apply(url);
    // Catches any placeholder still open, not just the backend's.
    if (url.find("${") != std::string::npos) {
        engine::Debug::Log(std::string(what) + ": no backend, not sent");
        return;
    }
    engine::HttpRequest request =
        engine::HttpRequest::Post(std::move(url), body, "application/json");
    request.timeoutSeconds = kTimeoutSeconds;
    // Only the outcome is logged: the body may hold device identifiers.
    engine::HttpClient::Main().Send(
        std::move(request), [name = std::string(what)](engine::HttpOperation& operation) {
            // Success stays silent and a failure is not retried here. The name is a copy because
            // what is only a view, and the text behind it may be gone when this runs.
            if (operation.result() != engine::HttpResult::Success)
                engine::Debug::Log(name + " not delivered: " + operation.error());
        });
}

// The timing of reply differs: without a backend it runs before Get returns, otherwise when the
// client reports the finished operation. An empty reply is allowed and skipped.
void StandInBackend::Get(std::string_view path, std::string_view query, std::string what,
                         Reply reply) {
    std::optional<std::string> base = BaseUrl();
    if (!base) {
        engine::Debug::Log(what + ": no backend, not sent");
        if (reply)
            reply(std::nullopt);
        return;
    }
    std::string url = *base + std::string(path);
    // An empty query leaves the address without a trailing question mark.
    if (!query.empty())
        url += "?" + std::string(query);
    engine::HttpRequest request = engine::HttpRequest::Get(std::move(url));
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxResponseBytes = 64 * 1024;
    engine::HttpClient::Main().Send(
        std::move(request),
        [name = std::move(what), reply = std::move(reply)](engine::HttpOperation& operation) {
            if (operation.result() != engine::HttpResult::Success) {
                engine::Debug::Log(name + " failed: " + operation.error());
                if (reply)
                    reply(std::nullopt);
                return;
            }
            if (reply)
                reply(operation.text());
        });
}

}  // namespace KozuGames::tracking::sdk

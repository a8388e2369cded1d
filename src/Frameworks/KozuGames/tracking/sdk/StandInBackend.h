// Where the desktop stand-ins of the outside analytics and attribution SDKs send what they
// are given: the local backend the game talks to ("${backend}", set by the app). Each call
// goes out through the engine's HTTP client and returns at once; replies are read on the
// main thread inside the client's poll. Without a backend (--backend off, a test without
// one) a call is dropped and logged. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace KozuGames::tracking::sdk {

class StandInBackend {
  public:
    StandInBackend() = delete;

    using Reply = std::function<void(std::optional<std::string> body)>;

    // The backend's base address, or nullopt when the app has none.
    static std::optional<std::string> BaseUrl();

    // POSTs a JSON text to the backend path (e.g. "/adjust/event"). `what` names the call in
    // the log when it cannot go out or fails.
    static void PostJson(std::string_view path, std::string body, std::string_view what);
    // The same to a full address (an SDK configured with its server's URL); "${backend}"
    // in it is the backend's address, and an address left unresolved is dropped.
    static void PostJsonToUrl(std::string url, std::string body, std::string_view what);
    // GETs the backend path with `query` (already encoded); `reply` hears the body, or
    // nullopt when there is no backend or the request failed.
    static void Get(std::string_view path, std::string_view query, std::string what, Reply reply);

    // Sent by a stand-in, as the SDK would time out.
    static constexpr int kTimeoutSeconds = 10;
};

}  // namespace KozuGames::tracking::sdk

// The maker's small blocking HTTP client for reports: set up a request, then Start() it on
// a worker thread; it returns once the callback has had the response (or the failure).
//
//   HTTPRequest request(url, "POST", 5000, [](const HTTPResponse& response) { ... });
//   request.SetPostBytes(body);
//   request.Start(&stopping);   // on the worker; `stopping` ends a hanging exchange
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace KozuGames::Net {

struct HTTPResponse {
    int statusCode = 0;
    std::vector<uint8_t> responseBytes;
    std::string error;
};

class HTTPRequest {
  public:
    static constexpr int ERR_EXCEPTION = -1;
    using Callback = std::function<void(const HTTPResponse&)>;

    // `timeout` in milliseconds, for connecting and for the whole exchange.
    HTTPRequest(std::string url, std::string method, int timeout, Callback callback);

    void SetPostData(std::string text) { postBuilder = std::move(text); }
    void SetPostBytes(std::vector<uint8_t> bytes) { postBytes = std::move(bytes); }
    // Appends key=value (the value URL-encoded) to the form text, pairs joined by "&".
    void AddPostData(const std::string& key, const std::string& value);
    void AddHeader(const std::string& key, const std::string& value) { headers[key] = value; }
    void SetProxy(const std::string& host, int port);
    void SetRange(std::string byteRange) { range = std::move(byteRange); }

    // Runs the exchange on the calling thread and calls back once: for HEAD with the status
    // and the Content-Length as text, otherwise with the status and the body; a failure of
    // any kind (no connection, time-out, an error status, `stop` set) with ERR_EXCEPTION
    // and its text.
    void Start(const std::atomic<bool>* stop = nullptr);

    std::string url;
    int timeout;
    Callback callback;
    std::string method;
    std::string ContentType;
    std::string proxy;  // "host:port"
    std::string range;  // "first-last" bytes
    std::string postBuilder;
    std::vector<uint8_t> postBytes;
    std::map<std::string, std::string> headers;
};

}  // namespace KozuGames::Net

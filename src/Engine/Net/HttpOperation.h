// One request in flight or finished (Unity's UnityWebRequest after SendWebRequest): its state
// and, once done, the response. Created by HttpClient::Send; read on the polling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Net/HttpRequest.h"

namespace engine {

class HttpClientImpl;

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no response: DNS, connect, TLS, time-out, abort, bad request set-up
    ProtocolError,        // a response with HTTP status >= 400
    DataProcessingError,  // a response that could not be received as asked (too large)
};

const char* HttpResultName(HttpResult result);

class HttpOperation {
  public:
    using Completed = std::function<void(HttpOperation& operation)>;

    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    // The final response's status (after redirects), 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // Headers of the final response in arrival order.
    const std::vector<HttpHeader>& responseHeaders() const { return responseHeaders_; }
    // Case-insensitive; several headers of that name are joined with ", ". nullopt if absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::vector<uint8_t>& body() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    // Empty on success, otherwise e.g. "HTTP/1.1 404 Not Found" or
    // "Cannot connect to destination host (<curl's detail>)". See docs/http.md.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

    // Stops the request: it is done at once with ConnectionError "Request aborted"; the
    // client drops the transfer and runs the completion callback on its next Poll().
    // No effect once done.
    void Abort();

  private:
    friend class HttpClientImpl;
    HttpOperation(std::string url, Completed onCompleted)
        : url_(std::move(url)), onCompleted_(std::move(onCompleted)) {}

    void Finish(HttpResult result, std::string error);

    std::string url_;
    Completed onCompleted_;
    HttpResult result_ = HttpResult::InProgress;
    bool abortRequested_ = false;
    long responseCode_ = 0;
    std::vector<HttpHeader> responseHeaders_;
    std::vector<uint8_t> body_;
    std::string error_;
};

}  // namespace engine

#include "Frameworks/KozuGames/NetWork/HTTPRequest.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/UrlEncoding.h"

namespace KozuGames::Net {

namespace {

// How often a running exchange looks at the stop flag.
constexpr double kStopCheckSeconds = 0.02;

}  // namespace

HTTPRequest::HTTPRequest(std::string url_, std::string method_, int timeout_, Callback callback_)
    : url(std::move(url_)), timeout(timeout_), callback(std::move(callback_)) {
    std::transform(method_.begin(), method_.end(), method_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    method = std::move(method_);
}

void HTTPRequest::AddPostData(const std::string& key, const std::string& value) {
    if (!postBuilder.empty())
        postBuilder += "&";
    postBuilder += key + "=" + engine::UrlEncode(value);
}

void HTTPRequest::SetProxy(const std::string& host, int port) {
    proxy = host + ":" + std::to_string(port);
}

void HTTPRequest::Start(const std::atomic<bool>* stop) {
    HTTPResponse response;
    try {
        engine::HttpRequest request;
        request.method = method;
        request.url = url;
        // Whole seconds, rounded up: a time-out below a second still ends.
        const int seconds = std::max(1, (timeout + 999) / 1000);
        request.timeoutSeconds = seconds;
        request.connectTimeoutSeconds = seconds;
        request.proxy = proxy;
        for (const auto& [key, value] : headers)
            request.AddHeader(key, value);
        if (!ContentType.empty())
            request.AddHeader("Content-Type", ContentType);
        if (!range.empty())
            request.AddHeader("Range", "bytes=" + range);
        if (method == "POST") {
            if (!postBytes.empty())
                request.body = postBytes;
            else
                request.body.assign(postBuilder.begin(), postBuilder.end());
        }
        engine::HttpClient client;
        std::shared_ptr<engine::HttpOperation> operation = client.Send(std::move(request));
        while (!operation->isDone()) {
            if (stop && stop->load()) {
                operation->Abort();
                break;
            }
            client.WaitAll(kStopCheckSeconds);
        }
        if (operation->result() == engine::HttpResult::Success) {
            response.statusCode = static_cast<int>(operation->responseCode());
            if (method == "HEAD") {
                const std::string length =
                    operation->GetResponseHeader("Content-Length").value_or("");
                response.responseBytes.assign(length.begin(), length.end());
            } else {
                response.responseBytes = operation->body();
            }
        } else {
            response.statusCode = ERR_EXCEPTION;
            response.error = operation->error();
            if (response.error.rfind("Request timeout", 0) == 0)
                engine::Debug::LogWarning("HttpRequest  Time  Out ");
        }
    } catch (const std::exception& e) {
        response = HTTPResponse{ERR_EXCEPTION, {}, e.what()};
    }
    if (callback)
        callback(response);
}

}  // namespace KozuGames::Net

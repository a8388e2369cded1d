/*
 * Builds requests from the struct's defaults, with setters that return the same object for
 * chaining.
 */
#include "Engine/Net/HttpRequest.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string_view body, std::string contentType) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.AddHeader("Content-Type", std::move(contentType));
    request.SetBody(body);
    return request;
}

// Never replaces: adding Content-Type after Post() leaves two.
HttpRequest& HttpRequest::AddHeader(std::string name, std::string value) {
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

// Copies the bytes, replacing any earlier body; headers stay unchanged.
HttpRequest& HttpRequest::SetBody(std::string_view bytes) {
    body.assign(bytes.begin(), bytes.end());
    return *this;
}

}  // namespace engine

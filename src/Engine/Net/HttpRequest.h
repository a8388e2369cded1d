// What an HTTP request sends (Unity's UnityWebRequest set-up before SendWebRequest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Net/CertificateCheck.h"

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

// What every request starts with unless it sets its own: no request may hang or grow
// without bound, whatever the server does.
struct HttpLimits {
    static constexpr int kConnectTimeoutSeconds = 10;
    static constexpr int kTimeoutSeconds = 60;
    static constexpr size_t kMaxResponseBytes = size_t{16} << 20;
};

struct HttpRequest {
    std::string method = "GET";  // any HTTP token: GET, POST, PUT, DELETE, PATCH, HEAD ...
    std::string url;             // http:// or https://
    // Sent in this order, exactly as given (an empty value is sent as an empty header).
    // Without a Content-Type header a body goes out without one.
    std::vector<HttpHeader> headers;
    std::vector<uint8_t> body;  // raw bytes; POST/PUT/PATCH send Content-Length even if empty
    // Until the connection is up (DNS, TCP, TLS); 0 = curl's own 300 s.
    int connectTimeoutSeconds = HttpLimits::kConnectTimeoutSeconds;
    // The whole request (UnityWebRequest.timeout); 0 = no limit.
    int timeoutSeconds = HttpLimits::kTimeoutSeconds;
    int redirectLimit = 32;  // redirects followed; 0 = none, the 3xx response is the result
    // Larger bodies fail with DataProcessingError; 0 = no limit.
    size_t maxResponseBytes = HttpLimits::kMaxResponseBytes;

    // TLS: optional hook consulted when normal verification fails (see CertificateCheck.h).
    CertificateCheck certificateCheck;
    // A PEM file of extra CAs trusted in addition to the system store (a local backend or a
    // test server with its own CA). Empty = system store only.
    std::string extraCaFile;
    // Also require the server certificate's revocation status from CRLs in the trusted store.
    // OpenSSL fetches no CRLs by itself, so without installed CRLs the status is unknown,
    // which fails verification unless the hook tolerates it.
    bool checkRevocation = false;
    // An HTTP proxy as "host:port"; empty = connect directly.
    std::string proxy;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string_view body, std::string contentType);

    // Appends a header (kept in call order).
    HttpRequest& AddHeader(std::string name, std::string value);
    HttpRequest& SetBody(std::string_view bytes);
};

}  // namespace engine

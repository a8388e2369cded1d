// One HTTP exchange as the request handler sees it, independent of the socket library, so
// that tests and fuzz targets can feed requests straight into the handler.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Header names compare without regard to letter case, as in HTTP.
inline bool HeaderNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The first header of that name, or null.
inline const std::string* FindHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (HeaderNameEquals(key, name))
            return &value;
    }
    return nullptr;
}

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // without the query
    std::string query;   // text after "?", empty when none
    HeaderList headers;
    std::string body;
    std::string remoteAddress;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    HeaderList headers;
    std::string body;
};

}  // namespace devserver

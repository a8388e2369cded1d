// A loopback HTTP server for the transport tests that keeps every request exactly as it
// arrived (header order included, which cpp-httplib's server cannot show) and answers each
// through a responder: a fixed reply, or the local reward server behind it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace redpacket::test {

struct RecordedRequest {
    std::string method;
    std::string target;  // as on the request line, e.g. "//d/login"
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
    std::string body;

    // The first header of that name (case-insensitive), or null.
    const std::string* Header(std::string_view name) const;
    // The names of the headers among `names`, in the order they arrived.
    std::vector<std::string> OrderOf(const std::vector<std::string>& names) const;
};

struct CannedResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class RecordingServer {
  public:
    using Responder = std::function<CannedResponse(const RecordedRequest&)>;

    explicit RecordingServer(Responder responder);
    ~RecordingServer();
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<RecordedRequest> Requests() const;

    // A responder that passes each request on to the HTTP server at 127.0.0.1:`port`.
    static Responder ForwardTo(int port);

  private:
    void Serve();
    void HandleConnection(int fd);

    Responder responder_;
    int listenFd_ = -1;
    int port_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex lock_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace redpacket::test

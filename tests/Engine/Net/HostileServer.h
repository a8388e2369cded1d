// A loopback HTTP server that misbehaves on purpose, the ways a real network does: it
// accepts and never answers, answers a byte a second, answers with a captive portal's
// HTML page, or sends a body that never ends. It serves every connection the same way
// until it is destroyed.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace engine::test {

class HostileServer {
  public:
    enum class Mode { Hang, Trickle, Portal, Endless };

    explicit HostileServer(Mode mode);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    int port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Connections accepted so far.
    int connections() const { return connections_; }

    static const char* Name(Mode mode);

  private:
    void Run();

    Mode mode_;
    int listenFd_ = -1;
    int port_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace engine::test

// Loopback servers and a throw-away PKI for the HTTP client tests.
#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Net/HttpClient.h"

namespace engine::test {

// Runs a cpp-httplib server (plain or TLS) on 127.0.0.1 and a port of the system's choice.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server);
    ~LoopbackServer();

    httplib::Server& server() { return *server_; }
    int port() const { return port_; }
    // Routes must be added before Start().
    void Start();
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const;

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
};

// Accepts one connection, records the raw request (head and Content-Length body) and sends a
// fixed response with repeated headers. For checks cpp-httplib cannot make (header order).
class RawCaptureServer {
  public:
    RawCaptureServer();
    ~RawCaptureServer();
    int port() const { return port_; }
    // Waits for the request to be captured.
    std::string TakeRequest();

    static constexpr const char* kResponse =
        "HTTP/1.1 201 Created\r\n"
        "X-Reply: first\r\n"
        "Content-Length: 2\r\n"
        "x-reply: second\r\n"
        "Connection: close\r\n"
        "\r\n"
        "ok";

  private:
    int listenFd_ = -1;
    int port_ = -1;
    std::thread thread_;
    std::string request_;
};

// A port bound on 127.0.0.1 without listening: connections to it are refused.
class ClosedPort {
  public:
    ClosedPort();
    ~ClosedPort();
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = -1;
};

// A CA and server certificates for 127.0.0.1/localhost, written as PEM into a temp dir.
class TestPki {
  public:
    TestPki();
    ~TestPki();
    std::string caFile() const { return (dir_ / "ca.pem").string(); }
    std::string serverCertFile() const { return (dir_ / "server.pem").string(); }
    std::string serverKeyFile() const { return (dir_ / "server-key.pem").string(); }
    // Signed by the same CA but naming only "elsewhere.example".
    std::string otherHostCertFile() const { return (dir_ / "other.pem").string(); }
    std::string otherHostKeyFile() const { return (dir_ / "other-key.pem").string(); }

  private:
    std::filesystem::path dir_;
};

// Polls until the operation is done (bounded, so a broken client fails instead of hanging).
void WaitFor(HttpClient& client, const HttpOperation& operation, double timeoutSeconds = 20);

}  // namespace engine::test

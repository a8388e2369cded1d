// The local reward server: the request handler behind a cpp-httplib server that runs in its
// own thread. The game starts it in-process on a loopback port; number-devserver runs it as
// a program.
//
//   devserver::ServerOptions options;
//   options.dataDir = "/tmp/players";
//   devserver::Server server(options);
//   if (!server.Start(&error)) ...;
//   server.port();  // the port chosen when options.port is 0
//   server.Stop();
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DevServer/HttpExchange.h"
#include "DevServer/PlayerStore.h"
#include "DevServer/ServerOptions.h"

namespace devserver {

class AdNetwork;

class Server {
  public:
    explicit Server(ServerOptions options);
    ~Server();  // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the database, binds the port and starts serving; false and a reason when not.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool IsRunning() const;

    int port() const;
    std::string BaseUrl() const;  // "http://<bind address>:<port>"

    // The same handling as over HTTP, without sockets.
    HttpResponse Handle(const HttpRequest& request);

    // Requests that arrived at the report, track and error endpoints (all when path is empty).
    std::vector<ReceivedReport> ReceivedReports(std::string_view path = {});
    LedgerTotals Totals();
    // The ad path's network: its impressions and load counts.
    AdNetwork& Ads();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver

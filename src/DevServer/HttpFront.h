// The reward server's connection front: accepts HTTP/1.1 connections on a listening socket and
// serves them from a fixed pool of worker threads that share one epoll set. A connection holds
// a worker only while one of its whole requests is being handled; while it connects, drips its
// head, sends its body or sits idle between kept-alive requests it holds nothing but a buffer.
// Deadlines (head, body, idle, unread reply) and caps (in number, per client address) come from
// ConnectionLimits; a reaper thread closes connections past their deadline. Linux only (epoll).
//
//   HttpFront front(handler, limits, workers, maxBodyBytes);
//   if (!front.Start("127.0.0.1", 0, &error)) ...;
//   front.port();
//   front.Stop();  // finishes the requests in hand, closes every connection
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "DevServer/ConnectionLimits.h"
#include "DevServer/HttpExchange.h"

namespace devserver {

class HttpFront {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    struct Stats {
        int64_t accepted = 0;
        int64_t refused = 0;   // over a connection cap
        int64_t timedOut = 0;  // closed at a deadline
        int64_t open = 0;
    };

    HttpFront(Handler handler, ConnectionLimits limits, int workerThreads, size_t maxBodyBytes);
    ~HttpFront();  // stops
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds (port 0: any free port), listens and starts the threads; false and a reason if not.
    bool Start(const std::string& address, int port, std::string* error);
    void Stop();
    int port() const;
    Stats stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver

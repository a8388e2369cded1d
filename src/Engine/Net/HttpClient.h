// The engine's HTTP client (Unity's UnityWebRequest machinery) on libcurl's multi interface.
// Send() queues a request and returns its operation at once; Poll(), called once per frame by
// the frame loop, advances every transfer without waiting and finishes the completed ones.
// Connections are kept alive and reused between requests to the same host.
//
// Threading: a client and its operations belong to one thread, the one calling Poll().
// Completion callbacks and certificate hooks run only inside Poll() (or WaitAll()) on it.
#pragma once

#include <cstddef>
#include <memory>

#include "Engine/Net/HttpOperation.h"
#include "Engine/Net/HttpRequest.h"

namespace engine {

struct HttpClientOptions {
    // Open connections per host; more requests queue and reuse these connections.
    int maxConnectionsPerHost = 6;
};

class HttpClient {
  public:
    explicit HttpClient(HttpClientOptions options = {});
    // Drops unfinished requests: they end as ConnectionError "Request aborted" without their
    // completion callbacks. Must not run inside this client's own callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client; the frame loop polls it.
    static HttpClient& Main();
    // Polls Main() if anything ever made it; the frame loop calls this each frame.
    static void PollMain();
    // When above 0, PollMain waits up to this long for Main()'s requests to finish. A
    // headless run against the in-process server sets it, so that a scripted timeline sees
    // each reply in the frame that asked for it however fast its frames run.
    static void SetMainSettleSeconds(double seconds);
    // Ends every request in flight ("Request aborted", no callbacks) and closes the kept-alive
    // connections, so a local server can stop at once. From a completion callback it also
    // skips the callbacks still due in that poll; requests sent afterwards go out as usual.
    void CloseAll();
    static void CloseMain();

    // Queues the request; it starts on the next Poll(). Never calls onCompleted directly: a
    // request that cannot start (bad header, unknown scheme ...) completes in the next Poll().
    std::shared_ptr<HttpOperation> Send(HttpRequest request,
                                        HttpOperation::Completed onCompleted = {});

    // One non-blocking step: starts queued requests, lets curl move data on ready sockets,
    // finishes completed requests and runs their callbacks. A call from inside a callback
    // does nothing.
    void Poll();

    // For tests and tools, never the frame loop: polls until every request is done or
    // timeoutSeconds passed (waiting on the sockets between polls). True if all are done.
    bool WaitAll(double timeoutSeconds);

    // Requests queued or in flight.
    size_t activeCount() const;

  private:
    HttpClientOptions options_;
    std::unique_ptr<HttpClientImpl> impl_;
    // A client closed from its own callback, kept until its Poll has returned.
    std::unique_ptr<HttpClientImpl> retired_;
};

}  // namespace engine

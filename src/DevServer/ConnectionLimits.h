// Limits of the reward server's connection front: how many connections it keeps, how long a
// client may take to send a request, and how long an idle kept-alive connection stays open.
// A slow or idle connection holds no worker thread, so these bound memory and descriptors,
// not how many honest clients are served.
#pragma once

#include <cstddef>

namespace devserver {

struct ConnectionLimits {
    int maxConnections = 512;            // open at once; more are answered 503 and closed
    int maxConnectionsPerAddress = 128;  // from one client address
    int headerDeadlineMs = 5000;         // the whole request head, from its first byte
    int bodyDeadlineMs = 10000;          // the body, from the end of the head
    int keepAliveIdleMs = 5000;          // waiting for the next request (also after connecting)
    int writeDeadlineMs = 10000;         // a reply the client does not read
    size_t maxHeadBytes = 16 * 1024;
    size_t maxHeaders = 64;
};

}  // namespace devserver

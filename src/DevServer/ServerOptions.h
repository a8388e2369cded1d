// Settings of the local reward server.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "DevServer/AdNetworkSettings.h"
#include "DevServer/ConnectionLimits.h"
#include "DevServer/ServerLimits.h"

namespace devserver {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";  // loopback only unless told otherwise
    int port = 0;                           // 0: any free port (see Server::port())
    // Folder of the SQLite database "devserver.sqlite"; empty keeps everything in memory.
    std::string dataDir;
    // Assets folder: the message key's app settings and the configuration document.
    std::string assetsDir;
    // The message key; empty reads it through RedPacketCumulative::MessageKey::Read(assetsDir).
    std::string secretKey;
    // Sealed requests whose timestamp is further than this from the server clock are refused.
    int64_t timestampWindowMs = 5 * 60 * 1000;
    int workerThreads = 16;
    ConnectionLimits connections;
    // Once the write-ahead log holds this much, it starts over (its file stays about this big).
    int64_t walLimitBytes = 32 * 1024 * 1024;
    uint64_t seed = 0;       // random draws (envelopes, cards); 0 picks a random seed
    int defaultCountry = 0;  // country answered before a player is known (0 = US)
    // Server clock in Unix milliseconds; null uses the system clock. Tests inject one.
    std::function<int64_t()> clockMs;
    // The attribution network the Adjust stand-in hears for every install: "Organic", or a
    // campaign's network name. Empty: NUMBER_ATTRIBUTION_NETWORK, else "Local Campaign".
    std::string attributionNetwork;
    // Pace, daily caps, request rates and report bounds (see ServerLimits.h).
    ServerLimits limits;
    // What the ad path serves per ad unit; none reads AdNetworkSettings::kAssetPath in the
    // assets folder (plain defaults when it is absent).
    std::optional<AdNetworkSettings> adNetwork;
};

}  // namespace devserver

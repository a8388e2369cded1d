// The reward model behind the "/d/..." messages: one operation per message of the
// catalogue. Requests of one player run one after another, those of different players in
// parallel; each request's writes are stored atomically (its own savepoint in a group commit)
// before its reply leaves, so concurrent requests never lose or double a credit, and a
// refused request writes nothing. Replies are the catalogue's JSON records (nlohmann ordered_json,
// field names, order and types as the client reads them); "TIPS:" replies carry refusals the player
// should see.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "DevServer/PlayerStore.h"
#include "DevServer/ServerOptions.h"

namespace devserver {

// Who sent a verified message, and when.
struct MessageContext {
    std::string deviceUdid;
    std::string gamePackage;
    std::string remoteAddress;
    int64_t timestampMs = 0;  // the request's "timestamp" header
    int64_t nowMs = 0;        // the server clock
    // The request's seal (ReplayGuard::Digest); stored with the request's first writes, and
    // *sealStored set then. Empty when there is nothing to remember.
    std::string sealDigest;
    bool* sealStored = nullptr;
};

struct MessageOutcome {
    int status = 200;
    std::string body;    // reply JSON, "TIPS:" text, or the refusal text
    bool sealed = true;  // refusals are plain text

    static MessageOutcome Reply(std::string json) { return {200, std::move(json), true}; }
    static MessageOutcome Tips(std::string_view text) {
        return {200, "TIPS:" + std::string(text), true};
    }
    static MessageOutcome Refuse(int status, std::string text) {
        return {status, std::move(text), false};
    }
};

class RewardService {
  public:
    explicit RewardService(const ServerOptions& options);
    ~RewardService();

    bool Open(const std::string& dataDir, std::string* error);

    // "/d/..." paths of the catalogue (single leading slash).
    static bool IsMessagePath(std::string_view path);
    static const std::vector<std::string>& MessagePaths();

    MessageOutcome Handle(std::string_view path, std::string_view payloadJson,
                          const MessageContext& context);

    // Remembers a seal on its own (for a request that wrote nothing); returns once committed.
    bool StoreSeal(int64_t timestampMs, const std::string& digest, std::string* error);
    // Seals remembered with a timestamp from sinceMs on.
    std::vector<SeenSeal> SeenSeals(int64_t sinceMs);

    void AddReport(const ReceivedReport& report);
    std::vector<ReceivedReport> Reports(std::string_view path);
    LedgerTotals Totals();

    struct Impl;  // named by the implementation's helpers only

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver

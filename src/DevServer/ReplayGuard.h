// Remembers which sealed bodies were already accepted, per timestamp, for as long as their
// timestamp is inside the acceptance window; a body seen twice with the same timestamp is
// a replay. Entries older than the window are dropped (those are refused as stale anyway).
// The memory itself is not persisted; the server stores every accepted seal with the
// request's writes and hands the ones still inside the window back through Remember at
// start-up, so a restart does not forget them. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class ReplayGuard {
  public:
    explicit ReplayGuard(int64_t windowMs) : windowMs_(windowMs) {}

    // What identifies a sealed body: the first 16 bytes of its SHA-256, as bytes. Stable across
    // builds, so stored digests still match after an upgrade.
    static std::string Digest(std::string_view body);

    // True the first time (timestampMs, digest) is offered, false for a replay.
    bool Accept(int64_t timestampMs, const std::string& digest, int64_t nowMs);
    // Takes a seal accepted before a restart.
    void Remember(int64_t timestampMs, const std::string& digest);
    size_t Size() const;

  private:
    int64_t windowMs_;
    mutable std::mutex mutex_;
    std::map<int64_t, std::vector<std::string>> seen_;
    size_t count_ = 0;
};

}  // namespace devserver

// Remembers which sealed bodies were already accepted, per timestamp, for as long as their
// timestamp is inside the acceptance window; a body seen twice with the same timestamp is
// a replay. Entries older than the window are dropped (those are refused as stale anyway).
// Kept in memory: a restart forgets it. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace devserver {

class ReplayGuard {
  public:
    explicit ReplayGuard(int64_t windowMs) : windowMs_(windowMs) {}

    // True the first time (timestampMs, body) is offered, false for a replay.
    bool Accept(int64_t timestampMs, std::string_view body, int64_t nowMs);
    size_t Size() const;

  private:
    struct Seen {
        uint64_t hash;
        uint64_t length;
        bool operator==(const Seen&) const = default;
    };
    int64_t windowMs_;
    mutable std::mutex mutex_;
    std::map<int64_t, std::vector<Seen>> seen_;
    size_t count_ = 0;
};

}  // namespace devserver

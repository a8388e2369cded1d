// Request rates per key (a client address, a player, a device): `perPeriod` requests per
// `periodMs`, with up to `burst` at once, as a generic cell rate algorithm (one
// "theoretical arrival time" per key). Kept in memory: a restart gives every key its burst
// again. Keys whose allowance is full again are forgotten, and at most `maxKeys` are held;
// past that, new keys are refused until old ones are forgotten, so a flood of made-up keys
// cannot grow the memory. Thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace devserver {

class RateLimiter {
  public:
    // perPeriod 0 switches the limiter off (everything is allowed).
    RateLimiter(int perPeriod, int64_t periodMs, int burst, size_t maxKeys = 200000);

    // True, and the request counted, when `key` is within its rate at `nowMs`.
    bool Allow(std::string_view key, int64_t nowMs);
    // Milliseconds until `key` would be allowed again (0 when it is now).
    int64_t WaitMs(std::string_view key, int64_t nowMs) const;
    bool enabled() const { return intervalMs_ > 0; }

  private:
    static constexpr size_t kShards = 16;
    struct Shard {
        mutable std::mutex mutex;
        std::unordered_map<std::string, int64_t> readyAtMs;  // theoretical arrival time
    };
    Shard& ShardOf(std::string_view key) const;
    void Forget(Shard& shard, int64_t nowMs);

    int64_t intervalMs_;   // between two requests at the steady rate
    int64_t toleranceMs_;  // how far ahead of the steady rate a key may run (the burst)
    size_t maxKeysPerShard_;
    mutable std::array<Shard, kShards> shards_;
};

}  // namespace devserver

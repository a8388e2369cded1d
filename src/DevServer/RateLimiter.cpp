/*
 * Spreads the keys over separately locked shards and keeps one arrival time per key, which Allow
 * pushes forward and WaitMs only reads.
 */
#include "DevServer/RateLimiter.h"

#include <algorithm>
#include <functional>

namespace devserver {

// With 60 requests per 60000 ms and a burst of 5, the interval is 1000 ms and the tolerance 4000
// ms. The tolerance is computed from intervalMs_, so that member must stay declared before it.
RateLimiter::RateLimiter(int perPeriod, int64_t periodMs, int burst, size_t maxKeys)
    : intervalMs_(perPeriod > 0 && periodMs > 0 ? std::max<int64_t>(1, periodMs / perPeriod) : 0),
      toleranceMs_(intervalMs_ * std::max(0, burst - 1)),
      maxKeysPerShard_(std::max<size_t>(1, maxKeys / kShards)) {}

RateLimiter::Shard& RateLimiter::ShardOf(std::string_view key) const {
    return shards_[std::hash<std::string_view>{}(key) % kShards];
}

void RateLimiter::Forget(Shard& shard, int64_t nowMs) {
    // A key whose arrival time has passed has its whole burst again: the same as no entry.
    std::erase_if(shard.readyAtMs, [nowMs](const auto& entry) { return entry.second <= nowMs; });
}

bool RateLimiter::Allow(std::string_view key, int64_t nowMs) {
    if (!enabled())
        return true;
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.mutex);
    auto it = shard.readyAtMs.find(std::string(key));
    if (it == shard.readyAtMs.end()) {
        if (shard.readyAtMs.size() >= maxKeysPerShard_) {
            Forget(shard, nowMs);
            if (shard.readyAtMs.size() >= maxKeysPerShard_)
                return false;
        }
        shard.readyAtMs.emplace(std::string(key), nowMs + intervalMs_);
        return true;
    }
    // With those numbers, five calls at time 0 move the arrival time to 5000. The sixth finds it
    // 5000 ms ahead, over 4000, and is refused without moving it, so refused calls cost the key
    // nothing.
    int64_t readyAt = std::max(it->second, nowMs);
    if (readyAt - nowMs > toleranceMs_)
        return false;
    it->second = readyAt + intervalMs_;
    return true;
}

int64_t RateLimiter::WaitMs(std::string_view key, int64_t nowMs) const {
    if (!enabled())
        return 0;
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.mutex);
    auto it = shard.readyAtMs.find(std::string(key));
    if (it == shard.readyAtMs.end())
        return 0;
    return std::max<int64_t>(0, it->second - toleranceMs_ - nowMs);
}

}  // namespace devserver

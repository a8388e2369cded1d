/*
 * Keeps accepted digests in buckets ordered by timestamp, so the expired ones form a prefix of the
 * map that Accept cuts off before it checks the new digest, under one lock.
 */
#include "DevServer/ReplayGuard.h"

#include <openssl/sha.h>

#include <algorithm>

namespace devserver {

std::string ReplayGuard::Digest(std::string_view body) {
    unsigned char hash[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(body.data()), body.size(), hash);
    return std::string(reinterpret_cast<const char*>(hash), 16);
}

bool ReplayGuard::Accept(int64_t timestampMs, const std::string& digest, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // A bucket exactly windowMs_ old is kept, matching the request handler, which still accepts a
    // timestamp of that age. The sizes are subtracted before the erase, while the buckets still
    // exist.
    auto expired = seen_.lower_bound(nowMs - windowMs_);
    for (auto it = seen_.begin(); it != expired; ++it)
        count_ -= it->second.size();
    seen_.erase(seen_.begin(), expired);
    auto& bucket = seen_[timestampMs];
    if (std::find(bucket.begin(), bucket.end(), digest) != bucket.end())
        return false;
    bucket.push_back(digest);
    ++count_;
    return true;
}

void ReplayGuard::Remember(int64_t timestampMs, const std::string& digest) {
    std::lock_guard lock(mutex_);
    auto& bucket = seen_[timestampMs];
    if (std::find(bucket.begin(), bucket.end(), digest) == bucket.end()) {
        bucket.push_back(digest);
        ++count_;
    }
}

size_t ReplayGuard::Size() const {
    std::lock_guard lock(mutex_);
    return count_;
}

}  // namespace devserver

/*
 * Accepts a body once per timestamp, comparing hash and length; lookup and insertion share one
 * lock, so two simultaneous copies cannot both pass.
 */
#include "DevServer/ReplayGuard.h"

#include <algorithm>
#include <functional>

namespace devserver {

bool ReplayGuard::Accept(int64_t timestampMs, std::string_view body, int64_t nowMs) {
    Seen entry{std::hash<std::string_view>{}(body), body.size()};
    std::lock_guard lock(mutex_);
    // An entry exactly windowMs_ old stays, since the request handler still takes that timestamp.
    auto expired = seen_.lower_bound(nowMs - windowMs_);
    for (auto it = seen_.begin(); it != expired; ++it)
        count_ -= it->second.size();
    seen_.erase(seen_.begin(), expired);
    auto& bucket = seen_[timestampMs];
    if (std::find(bucket.begin(), bucket.end(), entry) != bucket.end())
        return false;
    bucket.push_back(entry);
    ++count_;
    return true;
}

size_t ReplayGuard::Size() const {
    std::lock_guard lock(mutex_);
    return count_;
}

}  // namespace devserver

/*
 * Issues callback identities and decides when two callbacks count as the same.
 */
#include "Frameworks/Common/Callback.h"

#include <atomic>

namespace frameworks {

std::uint64_t CallbackBase::NextUniqueId() {
    // Starts at 1 because 0 marks a callback without an id of its own.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool CallbackBase::operator==(const CallbackBase& other) const {
    // One id is enough to settle it: 5 against 0 is unequal, whatever the targets.
    if (uniqueId_ != 0 || other.uniqueId_ != 0)
        return uniqueId_ == other.uniqueId_;
    if (!methodType_ || !other.methodType_)
        return !methodType_ && !other.methodType_ && !invoker_ && !other.invoker_;
    // Types are compared first, since equal bytes mean the same method only for the same pointer
    // type.
    return target_ == other.target_ && *methodType_ == *other.methodType_ &&
           std::memcmp(method_, other.method_, sizeof(method_)) == 0;
}

}  // namespace frameworks

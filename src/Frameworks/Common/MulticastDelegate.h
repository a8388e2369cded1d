// An ordered invocation list of callbacks, held as an immutable value: adding or removing
// builds a new list and swaps it in, so whoever is walking the old list (a broadcast in
// progress) is not affected by a callback that subscribes or unsubscribes meanwhile.
// Empty lists are stored as null, like a C# delegate with no targets. Not thread-safe.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Frameworks/Common/Callback.h"

namespace frameworks {

class MulticastDelegate {
  public:
    using List = std::vector<CallbackBase>;

    constexpr MulticastDelegate() = default;

    // Appends `callback` (an empty callback is ignored).
    void Add(const CallbackBase& callback);
    // Removes every entry equal to `callback`.
    void RemoveAll(const CallbackBase& callback);
    void Clear() { list_.reset(); }

    // The current list; stays valid and unchanged while the delegate is modified.
    std::shared_ptr<const List> Snapshot() const { return list_; }
    bool empty() const { return !list_; }
    size_t size() const { return list_ ? list_->size() : 0; }
    bool Contains(const CallbackBase& callback) const;

    // Calls every entry of the current list in order; an exception ends the walk and
    // reaches the caller.
    template <class... Args, class... Passed>
    void Invoke(Passed&&... args) const {
        const std::shared_ptr<const List> list = list_;
        if (!list)
            return;
        for (const CallbackBase& entry : *list)
            Callback<Args...>::Call(entry, args...);
    }

  private:
    std::shared_ptr<const List> list_;
};

}  // namespace frameworks

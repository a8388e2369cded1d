// The callbacks of one ad listener slot, called in the order they were added. Each one is
// bound to the scene object that asked for the ad: an ad may close long after the window
// that asked is gone, and a callback whose owner has been destroyed is dropped instead of
// running on freed memory. There is no way to add a callback without an owner; the ad
// layer's own wrappers bind to the ad manager, which lives for the whole run.
//
//   listener.onCloseListener.Add(*this, [this](const std::string&, const auto&) { Pay(); });
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"

namespace KozuGames::ad {

template <class... Args>
class AdCallbacks {
  public:
    using Function = std::function<void(Args...)>;

    void Add(const engine::Object& owner, Function callback) {
        if (callback)
            entries_.push_back({owner.Watch(), std::move(callback)});
    }

    // Runs the callbacks whose owners are alive. It runs a copy of the list, because a
    // callback may replace or destroy the listener that holds it (one video asks for the
    // next), and checks each owner just before its call, because an earlier callback may
    // have destroyed it.
    void Invoke(Args... args) const {
        const std::vector<Entry> entries = entries_;
        for (const Entry& entry : entries)
            if (entry.owner.Alive())
                entry.callback(args...);
    }

    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        engine::LifeWatch owner;
        Function callback;
    };
    std::vector<Entry> entries_;
};

}  // namespace KozuGames::ad

// A list of callbacks a UI control calls when something happens (Unity's UnityEvent):
// Button.onClick, Toggle.onValueChanged. Invoke runs the listeners registered when it
// began, so one added or removed by a listener takes effect at the next call.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UnityEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id RemoveListener takes (std::function has no equality).
    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        if (listeners_.empty())
            return;
        // A copy: listeners may change the list, or destroy its owner, while they run.
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (entry.listener)
                entry.listener(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine

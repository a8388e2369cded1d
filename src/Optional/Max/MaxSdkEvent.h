// One callback list of the simulated SDK. Subscribing returns a handle that unsubscribes
// when it goes, so an owner that dies stops being called. Main thread only: the SDK calls
// its events through the main-thread dispatcher.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Optional::Max {

class MaxSdkSubscription {
  public:
    MaxSdkSubscription() = default;
    explicit MaxSdkSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    MaxSdkSubscription(MaxSdkSubscription&& other) noexcept
        : cancel_(std::exchange(other.cancel_, nullptr)) {}
    MaxSdkSubscription& operator=(MaxSdkSubscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    ~MaxSdkSubscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr))
            cancel();
    }

  private:
    std::function<void()> cancel_;
};

template <class... Args>
class MaxSdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    MaxSdkEvent() : handlers_(std::make_shared<Map>()) {}

    [[nodiscard]] MaxSdkSubscription Subscribe(Handler handler) {
        int id = nextId_++;
        (*handlers_)[id] = std::move(handler);
        std::weak_ptr<Map> handlers = handlers_;
        return MaxSdkSubscription([handlers, id] {
            if (auto alive = handlers.lock())
                alive->erase(id);
        });
    }

    // Calls every handler still subscribed when its turn comes (one may unsubscribe another).
    void Invoke(Args... args) const {
        auto handlers = handlers_;
        std::vector<int> ids;
        for (const auto& entry : *handlers)
            ids.push_back(entry.first);
        for (int id : ids) {
            auto found = handlers->find(id);
            if (found != handlers->end()) {
                Handler handler = found->second;
                handler(args...);
            }
        }
    }

    bool empty() const { return handlers_->empty(); }

  private:
    using Map = std::map<int, Handler>;
    std::shared_ptr<Map> handlers_;
    int nextId_ = 0;
};

}  // namespace Optional::Max

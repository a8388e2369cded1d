// The cash layer's plain (non-component) singleton: made with the parameterless
// constructor on first use, under a per-class lock checked before and after taking it.
// Unlike the maker's Singleton, the holder never calls Init; subclasses call it
// themselves if they want it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace RedPacketCumulative {

template <class T>
class Singleton {
  public:
    virtual ~Singleton() = default;

    static T* Instance() {
        T* current = instance.load(std::memory_order_acquire);
        if (current)
            return current;
        std::lock_guard lock(lockObj);
        current = instance.load(std::memory_order_relaxed);
        if (!current) {
            storage_ = std::make_unique<T>();
            current = storage_.get();
            instance.store(current, std::memory_order_release);
        }
        return current;
    }

  protected:
    Singleton() = default;
    virtual void Init() {}

  private:
    inline static std::atomic<T*> instance{nullptr};
    inline static std::recursive_mutex lockObj;
    inline static std::unique_ptr<T> storage_;
};

}  // namespace RedPacketCumulative

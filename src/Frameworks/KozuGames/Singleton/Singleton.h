// The maker's plain (non-component) singleton. Instance makes the object on first use
// with its parameterless constructor, under a per-class lock (checked before and after
// taking it), then runs Init; Depose deletes it, so the next Instance makes a new one.
// Pointers taken before Depose die with it.
//
//   class Registry : public KozuGames::Singleton::Singleton<Registry> {
//     protected:
//       void Init() override { ... }
//   };
//
// C++ cannot reach an override from a base constructor, so the holder calls Init right
// after constructing; an object built without the holder does not get Init.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace KozuGames::Singleton {

template <class T>
class Singleton {
  public:
    virtual ~Singleton() = default;

    static T* Instance() {
        T* current = _instance.load(std::memory_order_acquire);
        if (current)
            return current;
        std::lock_guard lock(_objLock);
        current = _instance.load(std::memory_order_relaxed);
        if (!current) {
            auto created = std::make_unique<T>();
            static_cast<Singleton&>(*created).Init();
            current = created.get();
            storage_ = std::move(created);
            _instance.store(current, std::memory_order_release);
        }
        return current;
    }

    static void Depose() {
        std::lock_guard lock(_objLock);
        _instance.store(nullptr, std::memory_order_release);
        storage_.reset();
    }

  protected:
    Singleton() = default;
    virtual void Init() {}

  private:
    inline static std::atomic<T*> _instance{nullptr};
    inline static std::recursive_mutex _objLock;
    inline static std::unique_ptr<T> storage_;
};

}  // namespace KozuGames::Singleton

// A pointer to a scene object that reads as null once the object is destroyed, the way a
// C# reference to a destroyed Unity object compares equal to null. Singleton holders keep
// their instance in one, so a destroyed manager is found or created again instead of
// being used after it died.
#pragma once

#include "Engine/Core/Object.h"

namespace frameworks {

template <class T>
class ObjectSlot {
  public:
    T* get() const { return ptr_ && watch_.Alive() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    void set(T* object) {
        ptr_ = object;
        watch_ = object ? object->Watch() : engine::LifeWatch();
    }
    void reset() { set(nullptr); }

  private:
    T* ptr_ = nullptr;
    engine::LifeWatch watch_;
};

}  // namespace frameworks

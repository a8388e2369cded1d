// The cash layer's self-registering singleton component: the first copy to awake
// becomes the instance (and, as a scene root, survives scene changes); later copies
// destroy themselves (the component only). The getter never makes anything: the
// component must be placed in a scene first.
#pragma once

#include <mutex>

#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/Common/ObjectSlot.h"

namespace RedPacketCumulative {

template <class T>
class SimpleMonoSingleton : public engine::MonoBehaviour {
  public:
    static T* Instance() { return instance_.get(); }
    static void SetInstance(T* value) { instance_.set(value); }

    void Awake() override {
        if (Instance()) {
            engine::GameObject::Destroy(this);
            return;
        }
        SetInstance(static_cast<T*>(this));
        if (!gameObject()->parent())
            engine::GameObject::DontDestroyOnLoad(gameObject());
    }

  protected:
    // Never taken: the instance is only set from Awake, on the main thread.
    inline static std::mutex lockObj;

  private:
    inline static frameworks::ObjectSlot<T> instance_;
};

}  // namespace RedPacketCumulative

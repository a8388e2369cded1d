// The maker's singleton component. Instance (or CreateInstance) finds the component in
// the loaded scene or makes it on a persistent object named after the class. A second
// copy placed in a scene destroys only itself (the component), never its object; the
// first copy marks its object persistent and runs AwakeValidly.
//
//   class AdManager : public KozuGames::Singleton::SingletonComponent<AdManager> {
//     protected:
//       void AwakeValidly() override { ... }   // start-up of the one valid copy
//   };
#pragma once

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Scene.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/Common/TypeName.h"
#include "Frameworks/KozuGames/Singleton/SingletonLog.h"

namespace KozuGames::Singleton {

template <class T>
class SingletonComponent : public engine::MonoBehaviour {
  public:
    static T* Instance() { return CreateInstance(); }

    static T* CreateInstance() {
        if (T* existing = instance.get())
            return existing;
        instance.set(engine::Scene::Active()->FindObjectOfType<T>());
        if (!instance) {
            const std::string& name = frameworks::ClassShortName<T>();
            SingletonLog::Creating(name);
            engine::GameObject* object = engine::GameObject::Create(name);
            engine::GameObject::DontDestroyOnLoad(object);
            frameworks::HolderResets::Add(&ResetStore);
            instance.set(object->AddComponent<T>());
            if (!instance) {
                SingletonLog::CreateFailed(name);
                return nullptr;
            }
        }
        return instance.get();
    }

    static bool IsInstantiated() { return static_cast<bool>(instance); }

    void Awake() override {
        if (CheckInstance())
            AwakeValidly();
    }

  protected:
    // Start-up of the one valid copy.
    virtual void AwakeValidly() {}

    void DontDestroyOnLoad() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

  private:
    bool CheckInstance() {
        if (!instance) {
            frameworks::HolderResets::Add(&ResetStore);
            instance.set(static_cast<T*>(this));
            DontDestroyOnLoad();
            return true;
        }
        if (Instance() != this) {
            engine::GameObject::Destroy(this);
            return false;
        }
        return true;
    }

    static void ResetStore() { instance.reset(); }

    inline static frameworks::ObjectSlot<T> instance;
};

}  // namespace KozuGames::Singleton

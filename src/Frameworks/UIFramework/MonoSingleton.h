// The window framework's singleton component. GetInstance finds the component in the
// loaded scene or makes it on an object named after the class, filed under the
// persistent "UIFramework" root. A second copy destroys its whole object (at the end of
// the frame: the game is always playing, so there is no "destroy at once" case).
//
//   class GameUIManager : public MonoSingleton<GameUIManager> {
//       void Init() override { ... }   // runs on every copy's creation
//   };
//
// Subclasses that override Awake call MonoSingleton<T>::Awake first.
#pragma once

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Scene.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/Common/PersistentRoot.h"
#include "Frameworks/Common/TypeName.h"

namespace kozu::uiframework {

template <class T>
class MonoSingleton : public engine::MonoBehaviour {
  public:
    static T* GetInstance() {
        if (T* existing = instance.get())
            return existing;
        frameworks::HolderResets::Add(&ResetStore);
        if (T* found = engine::Scene::Active()->FindObjectOfType<T>()) {
            instance.set(found);
            return found;
        }
        engine::GameObject* object = engine::GameObject::Create(frameworks::ClassShortName<T>());
        instance.set(object->AddComponent<T>());
        object->SetParent(frameworks::PersistentRoot::FindOrCreate("UIFramework"));
        return instance.get();
    }

    // Destroys the instance's object (at the end of the frame) and forgets it.
    static void DestroyInstance() {
        if (T* existing = instance.get())
            engine::GameObject::Destroy(existing->gameObject());
        instance.reset();
    }

    void Awake() override {
        T* current = instance.get();
        if (current && current->gameObject() != gameObject()) {
            engine::GameObject::Destroy(gameObject());
        } else if (!current) {
            frameworks::HolderResets::Add(&ResetStore);
            instance.set(GetComponent<T>());
        }
        engine::GameObject::DontDestroyOnLoad(gameObject());
        Init();
    }

    // The singleton's initialisation hook.
    virtual void Init() {}

  protected:
    static void ResetStore() { instance.reset(); }

    inline static frameworks::ObjectSlot<T> instance;
};

}  // namespace kozu::uiframework

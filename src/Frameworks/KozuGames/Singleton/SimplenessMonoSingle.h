// The game's own singleton component (global namespace). Instance finds the component in
// the loaded scene or makes it on an object named "(singleton) <full class name>", marked
// persistent while isGolbal is set. Several copies in the scene are reported (in
// development builds) and the one found first is kept. Once the application is quitting,
// Instance returns null and makes nothing, so shut-down code cannot resurrect a manager.
// Creation is serialised by a per-class re-entrant lock (a component's Awake may read
// Instance while it is being made).
#pragma once

#include <atomic>
#include <mutex>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Scene.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/Common/TypeName.h"
#include "Frameworks/KozuGames/Singleton/SingletonLog.h"

template <class T>
class SimplenessMonoSingle : public engine::MonoBehaviour {
  public:
    static T* Instance() {
        if (ApplicationIsQuitting()) {
            KozuGames::Singleton::SingletonLog::UsedAfterQuit(frameworks::ClassFullName<T>());
            return nullptr;
        }
        std::lock_guard lock(_lock);
        frameworks::HolderResets::Add(&ResetStore);
        if (!_instance) {
            engine::Scene* scene = engine::Scene::Active();
            _instance.set(scene->FindObjectOfType<T>());
            if (scene->FindObjectsOfType<T>().size() > 1) {
                KozuGames::Singleton::SingletonLog::MoreThanOne(frameworks::ClassShortName<T>());
                return _instance.get();
            }
            if (!_instance) {
                engine::GameObject* object = engine::GameObject::Create("New Game Object");
                _instance.set(object->AddComponent<T>());
                object->set_name("(singleton) " + frameworks::ClassFullName<T>());
                // The game is always playing, so only isGolbal decides.
                if (isGolbal)
                    engine::GameObject::DontDestroyOnLoad(object);
            }
        }
        return _instance.get();
    }

    static bool ApplicationIsQuitting() { return applicationIsQuitting_.load(); }

    void OnApplicationQuit() override {
        frameworks::HolderResets::Add(&ResetStore);
        applicationIsQuitting_ = true;
    }

    // Whether a made instance survives scene changes.
    inline static bool isGolbal = true;

  private:
    // A new run forgets the instance and the quitting of the last one.
    static void ResetStore() {
        std::lock_guard lock(_lock);
        _instance.reset();
        applicationIsQuitting_ = false;
    }

    inline static frameworks::ObjectSlot<T> _instance;
    inline static std::recursive_mutex _lock;
    inline static std::atomic<bool> applicationIsQuitting_{false};
};

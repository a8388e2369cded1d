// The cash layer's lazily found singleton component. Instance takes the one component
// in the loaded scene (marking its object persistent), or makes one on a persistent
// object named "(singleton)<full class name>". Several copies are an error in the log;
// the first is kept and left as it is (not marked persistent). Creation is serialised by
// a per-class re-entrant lock.
#pragma once

#include <mutex>

#include "Engine/Core/Debug.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Scene.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/Common/TypeName.h"

namespace RedPacketCumulative {

template <class T>
class EmptyMonoSingleton : public engine::MonoBehaviour {
  public:
    static T* Instance() {
        std::lock_guard lock(lockObj);
        if (!instance) {
            const std::vector<T*> all = engine::Scene::Active()->FindObjectsOfType<T>();
            if (all.size() > 1) {
                engine::Debug::LogError(frameworks::ClassFullName<T>() + "单例目标物体数量大于1个");
                instance.set(all.front());
            } else if (all.size() == 1) {
                instance.set(all.front());
                engine::GameObject::DontDestroyOnLoad(all.front()->gameObject());
            } else {
                engine::GameObject* object =
                    engine::GameObject::Create("(singleton)" + frameworks::ClassFullName<T>());
                engine::GameObject::DontDestroyOnLoad(object);
                instance.set(object->AddComponent<T>());
            }
        }
        return instance.get();
    }

  private:
    inline static frameworks::ObjectSlot<T> instance;
    inline static std::recursive_mutex lockObj;
};

}  // namespace RedPacketCumulative

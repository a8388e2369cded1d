// The cash layer's singleton made from an object template: GetInstance instantiates the
// template named after the class (its short name, through engine::Resources) under the
// persistent "GameManagers" root and keeps its T component. A missing template, or one
// without a T component, is an error in the log and a null result, on every call.
//
//   class LanguageLocalizationManager
//       : public RedPacketCumulative::ResourceGlobalObject<LanguageLocalizationManager> {};
//   engine::Resources::RegisterTemplate("LanguageLocalizationManager", factory);
#pragma once

#include <string>

#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/Common/TypeName.h"

namespace RedPacketCumulative {

// The type-free steps of GetInstance.
class GlobalResourceLoader {
  public:
    // The template instantiated under "GameManagers"; null (and the error line) when
    // there is no template of that name.
    static engine::GameObject* Instantiate(const std::string& shortName,
                                           const std::string& fullName);
    // For a template without the wanted component: removes the copy and logs the error.
    static void Reject(engine::GameObject* object, const std::string& shortName,
                       const std::string& fullName);
};

template <class T>
class ResourceGlobalObject : public engine::MonoBehaviour {
  public:
    static T* GetInstance() {
        if (T* existing = s_instance.get())
            return existing;
        const std::string& shortName = frameworks::ClassShortName<T>();
        const std::string& fullName = frameworks::ClassFullName<T>();
        engine::GameObject* object = GlobalResourceLoader::Instantiate(shortName, fullName);
        if (!object)
            return nullptr;
        T* component = object->GetComponent<T>();
        if (!component) {
            GlobalResourceLoader::Reject(object, shortName, fullName);
            return nullptr;
        }
        s_instance.set(component);
        return component;
    }

  private:
    inline static frameworks::ObjectSlot<T> s_instance;
};

}  // namespace RedPacketCumulative

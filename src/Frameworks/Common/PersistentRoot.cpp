/*
 * Looks a root up by name before creating it, so repeated calls share one object for as long as
 * the lookup finds it.
 */
#include "Frameworks/Common/PersistentRoot.h"

#include <string>

#include "Engine/Core/GameObject.h"

namespace frameworks {

engine::GameObject* PersistentRoot::FindOrCreate(std::string_view name) {
    if (engine::GameObject* found = engine::GameObject::FindByName(name))
        return found;
    engine::GameObject* created = engine::GameObject::Create(std::string(name));
    engine::GameObject::DontDestroyOnLoad(created);
    return created;
}

}  // namespace frameworks

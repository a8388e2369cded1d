/*
 * Creates a singleton's object from its template and reports failure with one error line for three
 * cases: no template, no object made from it, or no wanted component on it.
 */
#include "RedPacketCumulative/Other/ResourceGlobalObject.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "Frameworks/Common/PersistentRoot.h"

namespace RedPacketCumulative {

namespace {

void LogNotFound(const std::string& shortName, const std::string& fullName) {
    engine::Debug::LogError("ResourceGlobalObject: the resource template of " + fullName +
                            " was not found (\"" + shortName + "\")");
}

}  // namespace

engine::GameObject* GlobalResourceLoader::Instantiate(const std::string& shortName,
                                                      const std::string& fullName) {
    // Tested before the parent is looked up, so an unknown name does not create the "GameManagers"
    // root.
    if (!engine::Resources::HasTemplate(shortName)) {
        LogNotFound(shortName, fullName);
        return nullptr;
    }
    engine::GameObject* parent = frameworks::PersistentRoot::FindOrCreate("GameManagers");
    engine::GameObject* object = engine::Resources::Instantiate(shortName, parent);
    if (!object)
        LogNotFound(shortName, fullName);
    return object;
}

void GlobalResourceLoader::Reject(engine::GameObject* object, const std::string& shortName,
                                  const std::string& fullName) {
    // Removed at once, so that repeated GetInstance calls, which try again each time, do not pile
    // up copies under the root.
    engine::GameObject::DestroyImmediate(object);
    LogNotFound(shortName, fullName);
}

}  // namespace RedPacketCumulative

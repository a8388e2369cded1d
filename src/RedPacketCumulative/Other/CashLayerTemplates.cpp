/*
 * Ties template names to factories, each building a fresh object that carries one component, from
 * which ResourceGlobalObject later takes its singletons.
 */
#include "RedPacketCumulative/Other/CashLayerTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "RedPacketCumulative/Other/RedPacketRedMoveManager.h"
#include "RedPacketCumulative/Other/TimeCountManager.h"

namespace RedPacketCumulative {

namespace {

template <class T>
void RegisterComponentTemplate(const char* name) {
    engine::Resources::RegisterTemplate(name, [name](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->AddComponent<T>();
        return object;
    });
}

}  // namespace

void CashLayerTemplates::Register() {
    // Each string has to equal the class's short name, because GetInstance looks the template up
    // by that name and returns null when there is none.
    RegisterComponentTemplate<utils::TimeCountManager>("TimeCountManager");
    RegisterComponentTemplate<RedPacketRedMoveManager>("RedPacketRedMoveManager");
}

}  // namespace RedPacketCumulative

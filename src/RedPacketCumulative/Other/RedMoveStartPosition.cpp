#include "RedPacketCumulative/Other/RedMoveStartPosition.h"

#include "Engine/Core/GameObject.h"
#include "RedPacketCumulative/Other/RedPacketRedMoveManager.h"

namespace RedPacketCumulative {

void RedMoveStartPosition::Start() {
    if (RedPacketRedMoveManager* manager = RedPacketRedMoveManager::Instance())
        manager->SetDefaultStartPosition(transform());
    // As in the original engine, only a root object can be kept across scenes.
    if (!gameObject()->parent())
        engine::GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace RedPacketCumulative

/*
 * Recycles scene objects through per-kind queues. Init fills the template table, which is
 * consulted only when a queue yields nothing usable, so it has to run before the first request
 * that must make an item. EnItem appends at the back and DeItem takes from the front. Idle items
 * can be destroyed while queued, so an entry carries a life watch that is tested before its
 * pointer is used.
 */
#include "Number/Game/ItemPool.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Resources/Resources.h"
#include "Number/Game/GameMainContent.h"

namespace Number {

using namespace engine;

void ItemPool::Init() {
    GameMainContent* game = GameMainContent::Instance();
    Init(game && game->box ? game->box : nullptr);
}

void ItemPool::Init(GameObject* defaultParent) {
    _chipDefaultParent = defaultParent;
    // Only the templates and the default parent are reset; idle queues and made counts survive a
    // second Init.
    _modules.clear();
    for (const PoolModule& module : modules) {
        if (!_modules.emplace(module.type, module.templateName).second) {
            Debug::LogError("ItemPool: a second template for pool type " +
                            std::to_string(static_cast<int>(module.type)) + " (" +
                            module.templateName + ") is ignored");
        }
    }
}

PoolItemBase* ItemPool::DeItem(PoolItemType type, GameObject* parent) {
    if (!parent)
        parent = _chipDefaultParent;
    std::deque<Idle>& idle = _pool[type];
    while (!idle.empty()) {
        // Copied, because pop_front destroys the entry that front refers to.
        const Idle next = idle.front();
        idle.pop_front();
        if (!next.watch.Alive())
            continue;
        PoolItemBase* item = next.item;
        // Keeps the local layout, not the world position.
        item->transform()->SetParent(parent ? parent->transform() : nullptr, false);
        item->DePool();
        return item;
    }
    auto module = _modules.find(type);
    if (module == _modules.end()) {
        Debug::LogError("ItemPool: no template for pool type " +
                        std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    GameObject* made = Resources::Instantiate(module->second, parent);
    if (!made)
        return nullptr;
    auto* item = made->GetComponent<PoolItemBase>();
    // EnItem files by the item's own type, so a mismatched item would later land in another kind's
    // queue.
    if (!item || item->type != type) {
        Debug::LogError("ItemPool: template " + module->second + " does not make pool type " +
                        std::to_string(static_cast<int>(type)));
        GameObject::Destroy(made);
        return nullptr;
    }
    // Counted after the checks, so a rejected object is not included. Init runs once per made
    // item, DePool on each take.
    ++_made[type];
    item->Init();
    item->DePool();
    return item;
}

void ItemPool::EnItem(PoolItemBase* item) {
    if (!item)
        return;
    item->EnPool();
    _pool[item->type].push_back({item, item->Watch()});
}

// Entries whose object has died still count until DeItem reaches and drops them.
int ItemPool::IdleCount(PoolItemType type) const {
    auto it = _pool.find(type);
    return it == _pool.end() ? 0 : static_cast<int>(it->second.size());
}

int ItemPool::MadeCount(PoolItemType type) const {
    auto it = _made.find(type);
    return it == _made.end() ? 0 : it->second;
}

}  // namespace Number

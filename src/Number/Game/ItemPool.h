// The pool of the board's scene objects (tiles and small effects): one first-in
// first-out queue of idle items per kind. Taking an item reuses the oldest idle one, or
// makes a new one from the kind's template; either way it comes back hidden, under the
// requested parent (the board's box by default), and its user shows it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Render/Sprite.h"
#include "Number/Item/PoolItemBase.h"

namespace Number {

// A pooled kind and the resource template (engine::Resources) its items are made from.
struct PoolModule {
    PoolItemType type = PoolItemType::None;
    std::string templateName;
};

class ItemPool : public engine::MonoBehaviour {
  public:
    std::vector<PoolModule> modules;  // scene-set, one per kind
    std::vector<std::shared_ptr<const engine::Sprite>> itemBgSprites;

    // Takes the board's box as default parent and registers the modules; a second
    // module of one kind is a setup error (logged, the first is kept).
    void Init();
    void Init(engine::GameObject* defaultParent);

    // An item of `type` under `parent` (null: the default parent), hidden; null (and an
    // error) when the kind has no template or the template makes no such item.
    PoolItemBase* DeItem(PoolItemType type, engine::GameObject* parent = nullptr);
    template <class T>
    T* DeItem(PoolItemType type, engine::GameObject* parent = nullptr) {
        return dynamic_cast<T*>(DeItem(type, parent));
    }
    // Hides the item and queues it under its kind.
    void EnItem(PoolItemBase* item);
    template <class T>
    void EnItems(const std::vector<T*>& items) {
        for (T* item : items)
            EnItem(item);
    }

    // Idle items of a kind (for tests and the dump).
    int IdleCount(PoolItemType type) const;
    // Items ever made of a kind.
    int MadeCount(PoolItemType type) const;

  private:
    struct Idle {
        PoolItemBase* item;
        engine::LifeWatch watch;  // idle items die with their parent
    };
    engine::GameObject* _chipDefaultParent = nullptr;
    std::map<PoolItemType, std::deque<Idle>> _pool;
    std::map<PoolItemType, std::string> _modules;
    std::map<PoolItemType, int> _made;
};

}  // namespace Number

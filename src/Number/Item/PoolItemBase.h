// Base of every pooled scene object: its kind, its rectangle and the two pool callbacks
// (returned, taken). A pooled object is hidden while idle; taking it does not show it, its
// user does.
#pragma once

#include <functional>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Number/Item/PoolItemType.h"

namespace Number {

struct PoolItemEvent {
    std::function<void()> EnPool;  // the item went back to the pool
    std::function<void()> DePool;  // the item was taken
};

class PoolItemBase : public engine::MonoBehaviour {
  public:
    PoolItemType type = PoolItemType::None;
    engine::RectTransform* rect = nullptr;  // defaults to the object's own rectangle
    PoolItemEvent poolItemEvent;

    void Awake() override;

    // Runs once on a fresh copy; hides it.
    virtual void Init();
    // Hides the item, then raises EnPool.
    void EnPool();
    // Raises DePool; the item stays hidden.
    void DePool();
};

}  // namespace Number

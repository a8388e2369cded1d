// The base of the reward panes. Each pane kind T keeps the list of its live panes in the
// order they appeared; the most recently shown one that takes fly targets is where the
// reward fly animations of that kind land (GetMoveEndTransform). A pane joins the list
// when its component becomes active and leaves it when it becomes inactive or is
// destroyed; the pane's own root `allObj` (a child, so hiding it keeps the pane listed)
// is what is shown and what the pictures fly to.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/ObjectSlot.h"

namespace RedPacketCumulative {

template <class T>
class SameParameters : public engine::MonoBehaviour {
  public:
    struct Entry {
        T* pane = nullptr;
        engine::LifeWatch watch;
        T* get() const { return watch.Alive() ? pane : nullptr; }
    };
    using List = std::vector<Entry>;

    // Live panes of kind T, in order of appearance; null until the first one shows.
    static inline std::unique_ptr<List> list;

    T* target = nullptr;                                // this pane as T
    frameworks::ObjectSlot<engine::GameObject> allObj;  // the pane's root object
    bool show = false;
    bool close = false;
    bool _addMoveTarget = true;

    bool AddMoveTarget() const { return _addMoveTarget; }

    // The root of the last listed pane that takes fly targets (null when its root is
    // gone); entries passed over on the way, dead or refusing, leave the list.
    static engine::RectTransform* GetMoveEndTransform() {
        if (!list)
            return nullptr;
        while (!list->empty()) {
            T* pane = list->back().get();
            if (pane && pane->AddMoveTarget()) {
                engine::GameObject* root = pane->allObj.get();
                return root ? root->transform() : nullptr;
            }
            list->pop_back();
        }
        return nullptr;
    }

    void Awake() override {
        show = false;
        close = false;
        Initialize();
    }
    void OnEnable() override {
        if (show)
            return;
        show = true;
        close = false;
        if (!list) {
            list = std::make_unique<List>();
            frameworks::HolderResets::Add(&ResetList);
        }
        target = static_cast<T*>(this);
        const bool listed = std::any_of(list->begin(), list->end(),
                                        [this](const Entry& e) { return e.pane == target; });
        if (!listed)
            list->push_back({target, target->Watch()});
        OnShow();
    }
    void OnDisable() override { Leave(); }
    void OnDestroy() override { Leave(); }

  protected:
    virtual void Initialize() {}
    virtual void OnShow() {}
    virtual void OnClose() {}

  private:
    static void ResetList() { list.reset(); }

    void Leave() {
        if (close)
            return;
        show = false;
        close = true;
        if (!list)
            return;
        T* self = static_cast<T*>(this);
        std::erase_if(*list, [self](const Entry& e) { return e.pane == self; });
        OnClose();
    }
};

}  // namespace RedPacketCumulative

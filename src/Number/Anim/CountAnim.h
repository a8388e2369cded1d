// The "xN" that rises from a merge of N tiles: a pooled label (PoolItemType::CountAnimItem)
// shown at a position of its parent. Over one second it rises 120 units (InOutQuad), its
// text fades to alpha 0.6 (OutQuad) and its scale pulses 0.5 -> 0.7 -> 0.5 (0.5 s each
// way, InOutQuad); when the rise ends it goes back to its pool (or, without one, is
// destroyed).
//
//   auto* count = pool->DeItem<CountAnim>(PoolItemType::CountAnimItem);
//   count->pool = pool;
//   count->Show(tile->rect->anchoredPosition(), 3);
#pragma once

#include <memory>

#include "Engine/Core/Vector.h"
#include "Number/Item/PoolItemBase.h"

namespace engine {
class GameObject;
class Sequence;
class Text;
}  // namespace engine

namespace Number {

class ItemPool;

class CountAnim : public PoolItemBase {
  public:
    static constexpr const char* kTemplate = "Items/CountAnim";
    static constexpr float kRiseUnits = 120;
    static constexpr float kSeconds = 1;
    static constexpr float kStartScale = 0.5f;
    static constexpr float kPeakScale = 0.7f;
    static constexpr float kEndAlpha = 0.6f;

    engine::Text* text = nullptr;
    engine::Text* shadow = nullptr;  // the same label, dark, just below and behind
    ItemPool* pool = nullptr;        // where it goes back to; null: destroyed instead

    CountAnim() { type = PoolItemType::CountAnimItem; }

    // Shows "x<count>" at `pos` (anchored position) and plays the rise. A count below 2
    // shows nothing: the item goes straight back.
    void Show(engine::Vector2 pos, int count);
    bool playing() const;

    // The template: "CountAnim" with its label "Text" over "Shadow".
    static engine::GameObject* Make(engine::GameObject* parent);

    void OnDestroy() override;

  private:
    void Release();
    void KillAnim();

    std::shared_ptr<engine::Sequence> _sq;
};

}  // namespace Number

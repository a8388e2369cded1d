// The first-run guide: over a copy of the board layout it highlights one mergeable tile,
// and a hand keeps sliding in from the lower-right corner to tap it. Tapping the tile
// closes the guide for good and performs that tap on the board.
#pragma once

#include <memory>

#include "Engine/Core/Vector.h"
#include "Number/Base/WindowBase.h"
#include "Number/Data/UiIndex.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Sequence;
}  // namespace engine

namespace Number {

class NoviceGuideWindow : public WindowBase {
  public:
    engine::RectTransform* gameContentZone = nullptr;
    engine::RectTransform* gameBoxZone = nullptr;
    engine::RectTransform* item = nullptr;  // highlight square
    engine::RectTransform* hand = nullptr;
    engine::Button* btn = nullptr;  // transparent, over the hinted tile
    engine::RectTransform* clickAnim = nullptr;
    UiIndex _index;
    float _scaleFactor = 1;
    engine::Vector2 _boxPositionOffset;
    engine::Vector2 _chipPositionOffset;
    std::shared_ptr<engine::Sequence> _sq;

    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kPunchSeconds = 0.8f;
    static constexpr float kTapPauseSeconds = 0.5f;

    void InitEvent() override;

    // Points at the tile `idx` at `pos` (in the board box) until the guide closes.
    void ClearAnim(UiIndex idx, engine::Vector2 pos);

    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void KillSequence();
};

}  // namespace Number

// The reward fly animations: a burst of small reward pictures flies from a start point to
// the pane that shows that balance (the most recently shown pane of the kind, see
// SameParameters), the pane pulses as each one lands, and the caller's end action runs
// when the burst is over. Bursts are routines of this persistent manager; they all read
// the manager's current picture and start point when they make a picture. One instance,
// made from the object template "RedPacketRedMoveManager" (CashLayerTemplates::Register).
//
//   RedPacketRedMoveManager::Instance()->Move<MoneyPane>(start, sprite, onLanded, -1);
#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Vector.h"
#include "Engine/Routines/Routine.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/UIFramework/EWindowPriority.h"
#include "RedPacketCumulative/Other/ResourceGlobalObject.h"
#include "RedPacketCumulative/Other/SameParameters.h"

namespace engine {
class RectTransform;
class Sprite;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class RedPacketRedMoveManager : public ResourceGlobalObject<RedPacketRedMoveManager> {
  public:
    static RedPacketRedMoveManager* Instance() { return GetInstance(); }

    kozu::uiframework::EWindowPriority windowPriority =
        kozu::uiframework::EWindowPriority::UILayer80;
    float localScale = 0.6f;  // scale factor of a flying picture
    float animTime = 1.5f;    // seconds of one flight, and of the final wait
    engine::Vector3 startPos;
    // Landing target of the current burst (null when none, or gone).
    engine::RectTransform* endPos() const;
    std::shared_ptr<const engine::Sprite> sprite;
    std::function<void()> endAction;
    int moveCount = 0;  // -1: 5 to 9
    float wait = 0.1f;  // seconds between two pictures

    // A stored default start point is replaced, with the warning "多次设置起始位置".
    void SetDefaultStartPosition(engine::RectTransform* position);
    engine::RectTransform* DefaultPosition() const;

    // From the default start point (the world origin when there is none).
    template <class T>
    void Move(std::shared_ptr<const engine::Sprite> picture, std::function<void()> action,
              int count) {
        engine::RectTransform* from = DefaultPosition();
        Move<T>(from ? from->position() : engine::Vector3{}, std::move(picture), std::move(action),
                count);
    }
    template <class T>
    void Move(engine::Vector3 from, std::shared_ptr<const engine::Sprite> picture,
              std::function<void()> action, int count) {
        StartBurst(from, SameParameters<T>::GetMoveEndTransform(), std::move(picture),
                   std::move(action), count);
    }

    engine::Vector3 GetStartPos() const { return startPos; }
    // One flying picture "Icon" of `sprite` under the current target's parent, drawn
    // above the target; null without a target.
    engine::UI::Image* GetFillGrid() { return GetFillGrid(endPos()); }
    engine::UI::Image* GetFillGrid(engine::RectTransform* target);

  private:
    void StartBurst(engine::Vector3 from, engine::RectTransform* target,
                    std::shared_ptr<const engine::Sprite> picture, std::function<void()> action,
                    int count);
    engine::Routine Burst(frameworks::ObjectSlot<engine::GameObject> target, int count,
                          std::function<void()> action);
    void Fly(frameworks::ObjectSlot<engine::GameObject> target);

    frameworks::ObjectSlot<engine::GameObject> endPos_;
    frameworks::ObjectSlot<engine::GameObject> defaultPosition_;
};

}  // namespace RedPacketCumulative

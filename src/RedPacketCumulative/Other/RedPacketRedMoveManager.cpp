/*
 * Flies reward pictures to a pane in bursts. StartBurst stores the burst's settings in the manager
 * and starts the Burst routine, which launches pictures one by one through Fly; Fly has
 * GetFillGrid build each picture and then tweens it along a curve. Target, count and end action
 * are handed to the routine by value, so overlapping bursts keep their own, while picture, start
 * point and timings are read from the shared fields as each burst runs.
 */
#include "RedPacketCumulative/Other/RedPacketRedMoveManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Tween/PathTweener.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Frameworks/KozuGames/Utils/BezierUtils.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"

namespace RedPacketCumulative {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

namespace {

frameworks::ObjectSlot<GameObject> SlotOf(RectTransform* transform) {
    frameworks::ObjectSlot<GameObject> slot;
    slot.set(transform ? transform->gameObject() : nullptr);
    return slot;
}

}  // namespace

RectTransform* RedPacketRedMoveManager::endPos() const {
    GameObject* object = endPos_.get();
    return object ? object->transform() : nullptr;
}

RectTransform* RedPacketRedMoveManager::DefaultPosition() const {
    GameObject* object = defaultPosition_.get();
    return object ? object->transform() : nullptr;
}

// The warning depends on a live default: one whose object has gone is replaced silently.
void RedPacketRedMoveManager::SetDefaultStartPosition(RectTransform* position) {
    if (DefaultPosition())
        engine::Debug::LogWarning("多次设置起始位置");
    defaultPosition_ = SlotOf(position);
}

void RedPacketRedMoveManager::StartBurst(Vector3 from, RectTransform* target,
                                         std::shared_ptr<const engine::Sprite> picture,
                                         std::function<void()> action, int count) {
    startPos = from;
    endPos_ = SlotOf(target);
    endAction = std::move(action);
    sprite = std::move(picture);
    moveCount = count;
    StartCoroutine(Burst(endPos_, moveCount, endAction));
}

engine::Routine RedPacketRedMoveManager::Burst(frameworks::ObjectSlot<GameObject> target, int count,
                                               std::function<void()> action) {
    // A count of 0, or a negative one other than -1, launches nothing, yet the action still runs
    // after the final wait.
    const int pictures = count == -1 ? engine::Random::Range(5, 10) : count;
    for (int i = 0; i < pictures; ++i) {
        co_await engine::WaitForSeconds(wait);
        // The pane can disappear during the wait, so it is tested again before every picture.
        // Leaving the loop rather than the routine keeps the end action running even without a
        // target.
        if (!target)
            break;
        Fly(target);
    }
    // Covers the last picture's flight: with the default timings five pictures start at about 0.1
    // to 0.5 s and the action runs at about 2 s.
    co_await engine::WaitForSeconds(animTime);
    if (action)
        action();
}

// The target must be live, as it is dereferenced unchecked; Burst tests it just before the call.
void RedPacketRedMoveManager::Fly(frameworks::ObjectSlot<GameObject> target) {
    RectTransform* end = target.get()->transform();
    engine::UI::Image* picture = GetFillGrid(end);
    GameObject* icon = picture->gameObject();
    RectTransform* t = icon->transform();
    t->set_position(startPos);
    // This duration is a literal and does not follow animTime, though it equals its default.
    engine::DOScale(t, 0.5f, 1.5f);
    // The integer range leaves out its upper bound, so x is -2, -1, 0 or 1.
    const Vector3 control{static_cast<float>(engine::Random::Range(-2, 2)), 0, 0};
    std::vector<Vector3> path =
        KozuGames::Utils::BezierUtils::GetBeizerList(t->position(), control, end->position(), 10);
    engine::DOPath(t, std::move(path), animTime)
        ->SetEase(engine::Ease::InOutQuad)
        .OnComplete([target, icon] {
            // The slot is asked again on landing because the pane may have gone during the flight;
            // the icon is destroyed either way.
            if (GameObject* landing = target.get()) {
                // Completing the running pulse leaves the pane at its own scale.
                RectTransform* pane = landing->transform();
                engine::DOKill(pane, true);
                engine::DOScale(pane, 1.1f, 0.025f)
                    ->SetLoops(2, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::Linear);
            }
            GameObject::Destroy(icon);
        });
}

engine::UI::Image* RedPacketRedMoveManager::GetFillGrid(RectTransform* target) {
    if (!target)
        return nullptr;
    GameObject* icon = GameObject::Create("Icon", target->gameObject()->parent());
    auto* image = icon->AddComponent<engine::UI::Image>();
    image->set_sprite(sprite);
    image->raycastTarget = false;
    image->SetNativeSize();
    auto* canvas = icon->AddComponent<engine::Canvas>();
    // With its own sorting the icon is ordered by layer and number instead of by its place among
    // its siblings.
    canvas->overrideSorting = true;
    canvas->set_sortingLayerID(kozu::uiframework::WindowSortingLayers::ValueOf(windowPriority));
    engine::Canvas* below = target->gameObject()->GetComponentInParent<engine::Canvas>();
    canvas->sortingOrder = (below ? below->sortingOrder : 0) + 1;
    RectTransform* t = icon->transform();
    t->set_localScale(t->localScale() * localScale);
    t->set_localEulerAngles({0, 0, 0});
    return image;
}

}  // namespace RedPacketCumulative

// EventSystem: turns the pointer's input events into UI events (Unity's EventSystem
// with its pointer input module). Register it with GameLoop::AddSystem. Each pointer
// event raycasts the graphics of canvases with a GraphicRaycaster; the top-most graphic
// in draw order is hit. Dispatch follows Unity:
// - down goes to the first handler from the hit upward; up goes to that same object;
// - click follows if the pointer is released over the same handler and no drag began;
// - a move of pixelDragThreshold from the press begins a drag on the drag handler
//   (begin, drag..., end), which cancels the click; drop goes to the handler under
//   the pointer at release;
// - enter/exit follow the hit object as it changes: exit runs up the old chain and
//   enter up the new one, each stopping at their common ancestor.
#pragma once

#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/PointerEventData.h"

namespace engine {

class EventSystem : public FrameSystem, private CanvasWalk::Visitor {
  public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system still alive.
    static EventSystem* current() { return current_; }

    int pixelDragThreshold = 10;
    static constexpr float kDoubleClickSeconds = 0.3f;

    bool enabled() const { return enabled_; }
    // Turning it off cancels a press in progress (up and end-drag are sent) and exits
    // whatever the pointer is over.
    void set_enabled(bool enabled);

    void OnInput(const InputEvent& event) override;

    // Every raycast target under the point (y-up screen pixels), top-most first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results);
    // The pointer is over a raycast target.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointerEventData() const { return data_; }

  private:
    struct Tracked {
        GameObject* object = nullptr;
        LifeWatch watch;
    };

    void Visit(Graphic& graphic, const GraphicState& state, bool visible) override;
    RaycastResult RaycastTop(Vector2 screenPosition);

    void ProcessPress(Vector2 position);
    void ProcessMove(Vector2 position);
    void ProcessDrag();
    void ProcessRelease(Vector2 position);
    void HandlePointerExitAndEnter(GameObject* newEnterTarget);
    void CancelPointer();

    void Send(GameObject* target, ExecuteEvents::Hook hook,
              ExecuteEvents::Kind kind = ExecuteEvents::Kind::Pointer);
    GameObject* SendHierarchy(GameObject* root, ExecuteEvents::Hook hook);
    void SetPress(GameObject* press);
    // Drops references to destroyed objects and follows ones handlers assigned.
    void Sync();
    static void SyncSlot(GameObject*& field, Tracked& tracked);
    void MirrorHovered();

    static inline EventSystem* current_ = nullptr;

    bool enabled_ = true;
    bool pressed_ = false;
    PointerEventData data_;
    Tracked press_, rawPress_, lastPress_, enter_, drag_;
    std::vector<Tracked> hovered_;

    CanvasWalk walk_;
    std::vector<RaycastResult> hits_;     // in draw order, while raycasting
    std::vector<RaycastResult> results_;  // top-most first
    Vector2 rayPoint_;
    const CanvasBatch* rayBatch_ = nullptr;
};

}  // namespace engine

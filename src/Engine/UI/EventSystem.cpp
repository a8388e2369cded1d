/*
 * Turns pointer input into handler calls on the objects under the pointer. OnInput picks press,
 * move or release; each raycasts through CanvasWalk, with this class as the visitor, and then
 * sends events from the result. State lives in data_, which handlers can change, and a Tracked
 * twin of each object slot records whether that object is still alive. Since a handler may destroy
 * objects, Send ends with Sync, and callers read data_ again after each call instead of keeping
 * copies of its slots.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"

namespace engine {

namespace {

bool HasRaycaster(const Canvas* canvas) {
    const auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->enabled();
}

// Nearest ancestor shared by both, where an object counts as its own ancestor. Null when either is
// null or they sit in separate trees.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* left = a; left; left = left->parent()) {
        for (GameObject* right = b; right; right = right->parent()) {
            if (left == right)
                return left;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    current_ = this;
}

EventSystem::~EventSystem() {
    // A newer event system may have taken over current_, and its entry must survive this one's
    // destruction.
    if (current_ == this)
        current_ = nullptr;
}

void EventSystem::set_enabled(bool enabled) {
    if (enabled == enabled_)
        return;
    if (!enabled)
        CancelPointer();
    enabled_ = enabled;
}

// ---- raycasting -------------------------------------------------------------------

void EventSystem::Visit(Graphic& graphic, const GraphicState& state, bool /*visible*/) {
    if (!graphic.raycastTarget || !state.blocksRaycasts)
        return;
    if (state.clipped && !state.clip.Contains(rayPoint_))
        return;
    const Matrix2D world = graphic.rectTransform()->localToWorldMatrix();
    // The point is taken into the graphic's local space through the inverse matrix, which doesn't
    // exist when the determinant is zero.
    if (std::fabs(world.Determinant()) < 1e-12f)
        return;  // squashed flat: nothing to hit
    if (!graphic.IsRaycastLocationValid(world.Inverse().MultiplyPoint(rayPoint_)))
        return;
    RaycastResult hit;
    hit.gameObject = graphic.gameObject();
    // Position in the draw order across the batches visited so far, so a higher depth lies nearer
    // the top.
    hit.depth = static_cast<int>(hits_.size());
    hit.sortingLayer = rayBatch_->layer;
    hit.sortingOrder = rayBatch_->order;
    hit.screenPosition = rayPoint_;
    hits_.push_back(hit);
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    hits_.clear();
    rayPoint_ = screenPosition;
    for (const CanvasBatch& batch : walk_.Prepare()) {
        // A nested canvas with its own sorting also takes part when its root canvas has the
        // raycaster.
        if (!HasRaycaster(batch.canvas) && !HasRaycaster(batch.root))
            continue;
        // Visit reads the layer and order through this pointer. It points into the walk's own
        // list, which the next Prepare clears, hence the reset after the loop.
        rayBatch_ = &batch;
        walk_.Walk(batch, CanvasWalk::Purpose::Raycast, *this);
    }
    rayBatch_ = nullptr;
    // Hits arrive in draw order, bottom first, so copying them backwards puts the top-most one at
    // the front.
    results.assign(hits_.rbegin(), hits_.rend());
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPosition) {
    RaycastAll(screenPosition, results_);
    return results_.empty() ? RaycastResult{} : results_.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    // The watch is checked as well because the object may have been destroyed since the last Sync.
    return enter_.object && enter_.watch.Alive();
}

// ---- bookkeeping ------------------------------------------------------------------

void EventSystem::SyncSlot(GameObject*& field, Tracked& tracked) {
    if (field != tracked.object) {
        // A handler assigned it just now, so it points at a live object (or none).
        tracked.object = field;
        tracked.watch = field ? field->Watch() : LifeWatch();
    } else if (field && !tracked.watch.Alive()) {
        field = nullptr;
        tracked = {};
    }
}

void EventSystem::Sync() {
    SyncSlot(data_.pointerPress, press_);
    SyncSlot(data_.rawPointerPress, rawPress_);
    SyncSlot(data_.lastPress, lastPress_);
    SyncSlot(data_.pointerEnter, enter_);
    SyncSlot(data_.pointerDrag, drag_);
    std::erase_if(hovered_, [](const Tracked& t) { return !t.watch.Alive(); });
    // The public list holds bare pointers, so it is rebuilt from the tracked one after dead
    // entries are dropped.
    MirrorHovered();
}

void EventSystem::MirrorHovered() {
    data_.hovered.clear();
    for (const Tracked& t : hovered_)
        data_.hovered.push_back(t.object);
}

void EventSystem::Send(GameObject* target, ExecuteEvents::Hook hook, ExecuteEvents::Kind kind) {
    if (!target)
        return;
    ExecuteEvents::Execute(target, data_, hook, kind);
    Sync();
}

GameObject* EventSystem::SendHierarchy(GameObject* root, ExecuteEvents::Hook hook) {
    GameObject* handler = ExecuteEvents::GetEventHandler(root, ExecuteEvents::Kind::Pointer);
    Send(handler, hook);
    return handler;
}

void EventSystem::SetPress(GameObject* press) {
    // The old press moves to lastPress. Releasing calls this with null, which leaves the released
    // control in lastPress for the next press to compare against when counting clicks.
    if (data_.pointerPress != press)
        data_.lastPress = data_.pointerPress;
    data_.pointerPress = press;
    Sync();
}

// ---- pointer processing -----------------------------------------------------------

void EventSystem::OnInput(const InputEvent& event) {
    if (!enabled_)
        return;
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            // The missing release is played at the last known position, so the first control gets
            // its up event before the new press starts.
            if (pressed_)
                ProcessRelease(data_.position);  // a second down without an up
            ProcessPress(event.position);
            break;
        case InputEvent::Type::PointerMove:
            ProcessMove(event.position);
            break;
        case InputEvent::Type::PointerUp:
            // An up at a new position is handled as a move first, so hover and drag see the final
            // point before the release.
            if (!(event.position == data_.position))
                ProcessMove(event.position);
            if (pressed_)
                ProcessRelease(event.position);
            break;
        default:
            break;
    }
}

void EventSystem::ProcessPress(Vector2 position) {
    Sync();
    data_.Reset();
    data_.position = position;
    data_.delta = {0, 0};
    data_.pointerCurrentRaycast = RaycastTop(position);
    GameObject* over = data_.pointerCurrentRaycast.gameObject;

    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.pressPosition = position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    pressed_ = true;

    if (data_.pointerEnter != over)
        HandlePointerExitAndEnter(over);
    if (IsNull(over))
        over = nullptr;

    GameObject* newPressed = SendHierarchy(over, &Component::OnPointerDown);
    if (IsNull(newPressed))
        newPressed = nullptr;
    const float now = Time::unscaledTime();
    // Presses on the same control at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as the last gap of
    // 0.4 is over the limit.
    if (newPressed && newPressed == data_.lastPress && now - data_.clickTime < kDoubleClickSeconds)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;

    SetPress(newPressed);
    // Tested again because the down handlers have run since the last check.
    data_.rawPointerPress = IsNull(over) ? nullptr : over;
    data_.pointerDrag =
        IsNull(over) ? nullptr : ExecuteEvents::GetEventHandler(over, ExecuteEvents::Kind::Drag);
    Sync();
    if (data_.pointerDrag) {
        ExecuteEvents::InitializePotentialDrag(data_.pointerDrag, data_);
        Sync();
    }
}

void EventSystem::ProcessMove(Vector2 position) {
    Sync();
    data_.Reset();
    data_.delta = position - data_.position;
    data_.position = position;
    data_.pointerCurrentRaycast = RaycastTop(position);
    // Hover is updated before the drag, so enter and exit events come ahead of the drag events of
    // the same move.
    HandlePointerExitAndEnter(data_.pointerCurrentRaycast.gameObject);
    if (pressed_)
        ProcessDrag();
}

void EventSystem::ProcessDrag() {
    if (!data_.pointerDrag || !data_.IsPointerMoving())
        return;
    if (!data_.dragging) {
        const Vector2 moved = data_.position - data_.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to spare a square root. With a threshold of 10, a move of (6, 7) gives
        // 85 and waits, while (6, 8) gives exactly 100 and starts the drag.
        if (data_.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold)
            return;
        Send(data_.pointerDrag, &Component::OnBeginDrag, ExecuteEvents::Kind::Drag);
        data_.dragging = true;
        data_.eligibleForClick = false;
    }
    // When one object handles both press and drag it keeps the press and gets its up event at
    // release, but no click, since eligibleForClick is already false.
    if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
        // The drag takes the pointer over: the pressed control is released, unclicked.
        Send(data_.pointerPress, &Component::OnPointerUp);
        data_.eligibleForClick = false;
        SetPress(nullptr);
        data_.rawPointerPress = nullptr;
        Sync();
    }
    Send(data_.pointerDrag, &Component::OnDrag, ExecuteEvents::Kind::Drag);
}

void EventSystem::ProcessRelease(Vector2 position) {
    Sync();
    data_.Reset();
    data_.position = position;
    data_.pointerCurrentRaycast = RaycastTop(position);
    GameObject* over = data_.pointerCurrentRaycast.gameObject;

    Send(data_.pointerPress, &Component::OnPointerUp);
    if (IsNull(over))
        over = nullptr;
    // Looked up from the object now under the pointer, so releasing over a different child of the
    // pressed control still clicks: both lead up to the same handler.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler(over, ExecuteEvents::Kind::Pointer);
    if (data_.pointerPress && data_.pointerPress == clickHandler && data_.eligibleForClick)
        Send(data_.pointerPress, &Component::OnPointerClick);
    if (IsNull(over))
        over = nullptr;
    // Drop goes out before end-drag, while pointerDrag and dragging are still set, so the receiver
    // can tell what is being dropped.
    if (data_.pointerDrag && data_.dragging)
        SendHierarchy(over, &Component::OnDrop);

    data_.eligibleForClick = false;
    SetPress(nullptr);
    data_.rawPointerPress = nullptr;
    if (data_.pointerDrag && data_.dragging)
        Send(data_.pointerDrag, &Component::OnEndDrag, ExecuteEvents::Kind::Drag);
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    pressed_ = false;
    Sync();

    if (IsNull(over))
        over = nullptr;
    // Handlers may have changed what is hovered, so enter and exit are brought up to date last.
    if (data_.pointerEnter != over)
        HandlePointerExitAndEnter(over);
}

void EventSystem::HandlePointerExitAndEnter(GameObject* newEnterTarget) {
    // pointerEnter is also null after Sync finds the hovered object destroyed. Its surviving
    // ancestors are still in hovered_ and get their exit here.
    if (!newEnterTarget || !data_.pointerEnter) {
        // The list is moved out first because Send runs Sync, which edits hovered_ and would
        // disturb a loop over it.
        const std::vector<Tracked> exiting = std::move(hovered_);
        hovered_.clear();
        MirrorHovered();
        for (const Tracked& t : exiting) {
            if (t.watch.Alive())
                Send(t.object, &Component::OnPointerExit);
        }
        if (!newEnterTarget) {
            data_.pointerEnter = nullptr;
            Sync();
            return;
        }
    }
    if (data_.pointerEnter == newEnterTarget)
        return;

    // Moving from one child of a panel to another sends exit to the first and enter to the second;
    // the panel, as common root, gets neither. With no old target the root is null and the whole
    // new chain is entered.
    GameObject* commonRoot = FindCommonRoot(data_.pointerEnter, newEnterTarget);
    for (GameObject* node = data_.pointerEnter; node && node != commonRoot; node = node->parent()) {
        Send(node, &Component::OnPointerExit);
        std::erase_if(hovered_, [node](const Tracked& t) { return t.object == node; });
    }
    MirrorHovered();

    data_.pointerEnter = newEnterTarget;
    Sync();
    for (GameObject* node = newEnterTarget; node && node != commonRoot; node = node->parent()) {
        if (!node->IsAlive())
            break;
        // Added before the event goes out, so the handler finds its own object in the hovered
        // list.
        hovered_.push_back({node, node->Watch()});
        MirrorHovered();
        Send(node, &Component::OnPointerEnter);
    }
}

// Ends a press without a click or a drop. The exit at the end is sent even when nothing is
// pressed, since the pointer may just be hovering.
void EventSystem::CancelPointer() {
    Sync();
    if (pressed_) {
        Send(data_.pointerPress, &Component::OnPointerUp);
        if (data_.pointerDrag && data_.dragging)
            Send(data_.pointerDrag, &Component::OnEndDrag, ExecuteEvents::Kind::Drag);
        data_.eligibleForClick = false;
        data_.dragging = false;
        SetPress(nullptr);
        data_.rawPointerPress = nullptr;
        data_.pointerDrag = nullptr;
        pressed_ = false;
        Sync();
    }
    HandlePointerExitAndEnter(nullptr);
}

}  // namespace engine

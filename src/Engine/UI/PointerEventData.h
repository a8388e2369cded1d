// What the event system tells pointer handlers (Unity's PointerEventData): where the
// pointer is and was pressed, and which objects it pressed, entered and drags.
#pragma once

#include <vector>

#include "Engine/Core/Vector.h"

namespace engine {

class GameObject;

// One graphic under the pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    int depth = 0;  // draw position: higher is drawn later, on top
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    Vector2 position;       // screen pixels, y up
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the current press began
    InputButton button = InputButton::Left;
    int pointerId = -1;

    // The handler that got the down; cleared when a drag takes the pointer over.
    GameObject* pointerPress = nullptr;
    // The raycast hit at press time (the graphic, not its handler).
    GameObject* rawPointerPress = nullptr;
    // The previous pointerPress (for double clicks).
    GameObject* lastPress = nullptr;
    // The raycast hit the pointer is over now.
    GameObject* pointerEnter = nullptr;
    // The handler that takes a drag of this press. A begin-drag handler may clear it.
    GameObject* pointerDrag = nullptr;
    // The pointerEnter object and its ancestors.
    std::vector<GameObject*> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled seconds

    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    GameObject* pointerCurrentRaycastTarget() const { return pointerCurrentRaycast.gameObject; }
};

}  // namespace engine

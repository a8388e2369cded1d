// How a pointer event reaches its handlers (Unity's ExecuteEvents). A component handles
// pointer events when WantsPointerEvents() is true; drag events also need
// WantsDragEvents() (UIBehaviour), so a button lets its scroll view take a drag. The
// handler of an event is the first object, from the hit object upward, with such a
// component; every such component on that object gets the call.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/UI/PointerEventData.h"

namespace engine {

class ExecuteEvents {
  public:
    enum class Kind { Pointer, Drag };
    using Hook = void (Component::*)(PointerEventData&);

    static bool CanHandle(const GameObject* object, Kind kind);
    // The first object from `from` upward that handles `kind`; null when none does.
    static GameObject* GetEventHandler(GameObject* from, Kind kind);
    // Calls `hook` on each component of `target` that handles `kind`. A handler that
    // throws is logged and the others still run. False when nothing handled it.
    static bool Execute(GameObject* target, PointerEventData& data, Hook hook,
                        Kind kind = Kind::Pointer);
    // Executes on GetEventHandler(root, kind) and returns that object.
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, Hook hook,
                                        Kind kind = Kind::Pointer);
    // UIBehaviour::OnInitializePotentialDrag on the drag handler's components.
    static void InitializePotentialDrag(GameObject* target, PointerEventData& data);
};

}  // namespace engine

/*
 * Finds which object should receive a pointer event and calls the components on it. Handles is the
 * one test behind both steps, so an object picked by GetEventHandler has at least one component
 * that Execute would call at that moment.
 */
#include "Engine/UI/ExecuteEvents.h"

#include <exception>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/UI/UIBehaviour.h"

namespace engine {

namespace {

bool Handles(const Component* component, ExecuteEvents::Kind kind) {
    if (!component->IsAlive() || !component->isActiveAndEnabled() ||
        !component->WantsPointerEvents())
        return false;
    if (kind == ExecuteEvents::Kind::Pointer)
        return true;
    const auto* ui = dynamic_cast<const UIBehaviour*>(component);
    // A component that isn't a UIBehaviour has no separate say on drags, so wanting pointer events
    // is enough.
    return !ui || ui->WantsDragEvents();
}

template <class Call>
bool ForEachHandler(GameObject* target, ExecuteEvents::Kind kind, Call&& call) {
    if (IsNull(target))
        return false;
    // Handlers may add or destroy components: call those present at the start.
    std::vector<Component*> handlers;
    for (const auto& component : target->components()) {
        if (Handles(component.get(), kind))
            handlers.push_back(component.get());
    }
    for (Component* handler : handlers) {
        if (!handler->IsAlive())
            continue;
        try {
            call(handler);
        } catch (const std::exception& e) {
            Debug::LogError("Pointer handler on \"" + target->name() + "\" threw: " + e.what());
        }
    }
    // Tells whether handlers were present at the start; one that threw or was skipped still
    // counts.
    return !handlers.empty();
}

}  // namespace

bool ExecuteEvents::CanHandle(const GameObject* object, Kind kind) {
    if (IsNull(object))
        return false;
    for (const auto& component : object->components()) {
        if (Handles(component.get(), kind))
            return true;
    }
    return false;
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* from, Kind kind) {
    // The climb stops at a destroyed object instead of passing over it to its parent.
    for (GameObject* node = from; node && node->IsAlive(); node = node->parent()) {
        if (CanHandle(node, kind))
            return node;
    }
    return nullptr;
}

bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, Hook hook, Kind kind) {
    return ForEachHandler(target, kind, [&](Component* handler) { (handler->*hook)(data); });
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, PointerEventData& data, Hook hook,
                                            Kind kind) {
    GameObject* handler = GetEventHandler(root, kind);
    if (handler)
        Execute(handler, data, hook, kind);
    return handler;
}

void ExecuteEvents::InitializePotentialDrag(GameObject* target, PointerEventData& data) {
    ForEachHandler(target, Kind::Drag, [&](Component* handler) {
        // Reached through UIBehaviour, so a plain component that handles drags is passed over
        // here, though it still gets the drag events themselves.
        if (auto* ui = dynamic_cast<UIBehaviour*>(handler))
            ui->OnInitializePotentialDrag(data);
    });
}

}  // namespace engine

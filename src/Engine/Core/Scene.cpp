/*
 * Runs component hooks and destruction over plain pointer lists that hooks may change while they
 * are being walked. A registered component gets Start from the start queue, and then takes part in
 * the update passes while it is active and enabled. Unregistering leaves a null slot instead of
 * shifting the list, so a running pass keeps its indices. FlushDestroyed carries out queued
 * destroys, frees the graveyards and only then closes the gaps, so it must not run inside a pass.
 */
#include "Engine/Core/Scene.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Routines/RoutineRunner.h"

namespace engine {

namespace {

// Not owning: it may point at the default scene below or at one owned elsewhere.
Scene* g_activeScene = nullptr;
std::unique_ptr<Scene> g_defaultScene;

// A throwing hook is logged and the frame goes on, as the engine does for scripts.
template <class Fn>
void Guarded(Component* component, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(hook) + " of \"" + component->name() + "\" threw: " + e.what());
    }
}

}  // namespace

Scene::Scene() : routines_(std::make_unique<RoutineRunner>()) {}

Scene::~Scene() {
    // Must come first: unregistering components still uses routines_ and the lists, which are gone
    // once this body ends.
    Clear();
    if (g_activeScene == this)
        g_activeScene = nullptr;
}

Scene* Scene::Active() {
    if (!g_activeScene) {
        if (!g_defaultScene)
            g_defaultScene = std::make_unique<Scene>();
        g_activeScene = g_defaultScene.get();
    }
    return g_activeScene;
}

void Scene::MakeActive() {
    g_activeScene = this;
}

void Scene::ResetActive() {
    g_activeScene = nullptr;
    g_defaultScene.reset();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->IsAlive() && root->name() == name)
            return root.get();
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [object](const auto& root) { return root.get() == object; });
    if (it == roots_.end())
        return nullptr;
    // Ownership moves out before the erase, which would otherwise delete the object with its slot.
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::RegisterComponent(Component* component) {
    components_.push_back(component);
}

void Scene::UnregisterComponent(Component* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end())
        *it = nullptr;
    // Covers only starts still queued; a batch already swapped out by RunPendingStarts is screened
    // there by IsAlive.
    std::replace(startQueue_.begin(), startQueue_.end(), component,
                 static_cast<Component*>(nullptr));
    routines_->StopAll(component);
}

void Scene::QueueStart(Component* component) {
    startQueue_.push_back(component);
}

void Scene::QueueDestroy(Object* object) {
    destroyQueue_.push_back(object);
}

void Scene::RunPendingStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        // A Start that queues another component fills the emptied queue, and the outer loop starts
        // that one in the same call.
        batch.swap(startQueue_);
        for (Component* c : batch) {
            // A component that is inactive at its turn leaves the queue unstarted and needs
            // another QueueStart.
            if (!c || !c->IsAlive() || c->started_ || !c->isActiveAndEnabled())
                continue;
            // Set before the call, so a Start that throws or is queued twice does not run again.
            c->started_ = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

template <class Hook>
void Scene::ForEachBehaviour(Hook hook) {
    // Components added during the pass wait for the next one, as in Unity.
    const size_t count = components_.size();
    // Indices, not iterators, because a hook that adds a component can reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->IsAlive() || !c->isActiveAndEnabled())
            continue;
        hook(c);
    }
}

void Scene::RunFixedUpdate() {
    ForEachBehaviour([](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}

void Scene::RunUpdate() {
    ForEachBehaviour([](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
}

void Scene::RunLateUpdate() {
    ForEachBehaviour([](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}

void Scene::BroadcastApplicationFocus(bool hasFocus) {
    ForEachBehaviour([hasFocus](Component* c) {
        Guarded(c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    });
}

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachBehaviour([paused](Component* c) {
        Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    });
}

void Scene::BroadcastApplicationQuit() {
    // Quit reaches every awake component, started or not.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->IsAlive() || !c->awoken_)
            continue;
        Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void Scene::FlushDestroyed() {
    // Destroys queued by hooks during this flush are handled by a further round.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        for (Object* object : batch) {
            // Skips an object queued twice or already destroyed with its parent; the graveyards
            // are cleared after the loop, so the flag is still readable.
            if (!object->IsAlive())
                continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                go->DestroyNow();
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                c->gameObject()->DestroyComponentNow(c);
            }
        }
    }
    graveyard_.clear();
    componentGraveyard_.clear();
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
}

void Scene::UnloadNonPersistent() {
    // Collected first because destroying a root changes roots_ during the walk.
    std::vector<GameObject*> doomed;
    for (const auto& root : roots_) {
        if (!root->persistent())
            doomed.push_back(root.get());
    }
    for (GameObject* root : doomed)
        root->DestroyNow();
    FlushDestroyed();
}

void Scene::Clear() {
    // A hook run by the destruction below may call Clear again; that inner call returns at once.
    if (clearing_)
        return;
    clearing_ = true;
    // Ends only because DestroyNow takes the root out of roots_.
    while (!roots_.empty())
        roots_.back()->DestroyNow();
    // What is queued here has already been destroyed with its root, so the flush only has to free
    // and compact.
    destroyQueue_.clear();
    FlushDestroyed();
    routines_->Clear();
    clearing_ = false;
}

}  // namespace engine

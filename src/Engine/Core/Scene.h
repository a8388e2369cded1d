// The loaded scene: it owns the root objects, runs the lifecycle hooks of every
// component in Unity's order, and finishes deferred destruction at the end of a frame.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/GameObject.h"

namespace engine {

class RoutineRunner;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that new objects and the Unity-style statics use. A default scene is
    // made on first use when none was made active.
    static Scene* Active();
    void MakeActive();
    // Destroys the default scene (made by Active() when none was active) and forgets the
    // active one, so a new run starts without objects of the last.
    static void ResetActive();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    RoutineRunner& routines() { return *routines_; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // Frame phases, in the order the game loop calls them.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Destroys every object that was not marked persistent (a scene change).
    void UnloadNonPersistent();
    // Destroys everything now, hooks included.
    void Clear();

  private:
    friend class GameObject;
    friend class Component;

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(Object* object);
    template <class Hook>
    void ForEachBehaviour(Hook hook);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // update order; null where one was removed
    std::vector<Component*> startQueue_;
    std::vector<Object*> destroyQueue_;
    std::unique_ptr<RoutineRunner> routines_;
    // Destroyed objects wait here until the frame ends, so a hook that destroys its
    // own object never runs on freed memory.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool clearing_ = false;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_) {
        if (auto* found = root->GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

}  // namespace engine

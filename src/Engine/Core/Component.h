// A component on a GameObject, with Unity's lifecycle hooks. The scene calls the hooks
// in Unity's order: Awake when the object is first active, OnEnable, Start before the
// first Update, FixedUpdate per 0.02 s step, Update, LateUpdate, OnDisable, OnDestroy.
// Include GameObject.h to use the templates (it includes this header).
#pragma once

#include <string>

#include "Engine/Core/Object.h"

namespace engine {

class GameObject;
class RectTransform;
struct PointerEventData;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    const std::string& name() const;
    void set_name(std::string name) override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Pointer hooks, called on the top-most raycast target or its nearest ancestor
    // that handles them. Return false from a Wants* to let the event bubble past.
    virtual bool WantsPointerEvents() const { return false; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;
    void MarkComponentDead() { MarkDead(); }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool pendingDestroy_ = false;
};

}  // namespace engine

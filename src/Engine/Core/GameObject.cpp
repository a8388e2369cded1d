/*
 * Keeps the tree of objects and drives component hooks as the tree changes. Parents own their
 * children and the scene owns the roots, so moving or destroying an object takes its pointer out
 * of one list and puts it in another. Activity is cached per node; SetActive, SetParent and
 * DestroyNow pass changes through UpdateActiveInHierarchy, which calls the hooks and walks down.
 * Destroy only queues work with the scene, while DestroyImmediate runs the hooks, marks objects
 * dead and moves them to the scene's graveyards.
 */
#include "Engine/Core/GameObject.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Scene.h"
#include "Engine/Routines/RoutineRunner.h"

namespace engine {

namespace {

// The parts are views into path and live only as long as its text. Empty parts are dropped, so
// "/a//b/" gives "a" and "b".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene)
    : scene_(scene), transform_(std::make_unique<RectTransform>(this)) {
    set_name(std::move(name));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : Scene::Active();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // Copied straight in, as a new object has no components whose hooks would need to run. A
        // root keeps the default, true.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        scene->AddRoot(std::move(object));
    }
    return raw;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[index].get();
}

// An object counts as a child of itself here, which lets SetParent refuse the object itself along
// with its descendants.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* node = this; node; node = node->parent_) {
        if (node == ancestor)
            return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_)
        return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: \"" + name() +
                        "\" cannot become a child of its own descendant");
        return;
    }
    // Holds ownership while the object is in neither list; erasing the old entry would otherwise
    // destroy this object inside its own method.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->TakeRoot(this);
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    // Comes last, so hooks find the new parent and list in place. A root counts as having an
    // active parent.
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

// Gives -1 for an object that is not in its list, such as a destroyed child, which keeps parent_
// but has been taken out.
int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0)
        return;
    // The index is the final position, counted after removal: in [a, b, c], moving a to 1 gives
    // [b, a, c]. The clamp turns too large an index into the last place, which SetAsLastSibling
    // relies on.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes the first live child of each name, active or not, and does not go back: if two children
// are called "a" and only the second holds "b", "a/b" finds nothing. An empty path gives this
// object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    for (std::string_view part : SplitPath(path)) {
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->IsAlive() && child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    std::string path = name();
    for (const GameObject* node = parent_; node; node = node->parent_) {
        path = node->name() + "/" + path;
    }
    return path;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(raw);
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have destroyed, disabled or deactivated the component, or already caused
        // OnEnable, so all of that is checked again.
        if (raw->IsAlive() && raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
            scene_->QueueStart(raw);
        }
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// An unchanged state ends the walk: a child that is switched off itself keeps its parent's change
// from reaching its own subtree.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_ && IsAlive();
    if (nowActive == activeInHierarchy_)
        return;
    activeInHierarchy_ = nowActive;
    // Hooks may add components or children: walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive())
            continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (!c->started_)
                    scene_->QueueStart(c);
            }
        } else {
            // Routines stop when the object goes inactive, before OnDisable runs.
            // Component::set_enabled(false) does not stop them.
            scene_->routines().StopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        // Passes the current flag rather than nowActive, since a hook above may have changed it.
        children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

void GameObject::Destroy(Object* object) {
    if (IsNull(object))
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->pendingDestroy_)
            return;
        go->pendingDestroy_ = true;
        go->scene_->QueueDestroy(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->pendingDestroy_)
            return;
        component->pendingDestroy_ = true;
        component->gameObject_->scene_->QueueDestroy(component);
    }
}

void GameObject::DestroyImmediate(Object* object) {
    if (IsNull(object))
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->DestroyNow();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        component->gameObject_->DestroyComponentNow(component);
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (IsNull(object))
        return;
    GameObject* root = object;
    while (root->parent_)
        root = root->parent_;
    root->persistent_ = true;
}

void GameObject::MarkPersistent() {
    DontDestroyOnLoad(this);
}

GameObject* GameObject::FindByPath(std::string_view path) {
    auto parts = SplitPath(path);
    if (parts.empty())
        return nullptr;
    GameObject* root = Scene::Active()->FindRoot(parts.front());
    if (!root)
        return nullptr;
    // For "Canvas/Panel/Button" the root is "Canvas" and rest becomes "Panel/Button/"; Find
    // ignores the last slash.
    std::string rest;
    for (size_t i = 1; i < parts.size(); ++i) {
        rest += parts[i];
        rest += '/';
    }
    return rest.empty() ? root : root->Find(rest);
}

namespace {
// Tests a node before its children and skips the whole subtree of an inactive one, whose
// descendants cannot be active either.
GameObject* FindActiveByName(GameObject* node, std::string_view name) {
    if (!node->IsAlive() || !node->activeInHierarchy())
        return nullptr;
    if (node->name() == name)
        return node;
    for (const auto& child : node->children()) {
        if (auto* found = FindActiveByName(child.get(), name))
            return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::FindByName(std::string_view name) {
    for (const auto& root : Scene::Active()->roots()) {
        if (auto* found = FindActiveByName(root.get(), name))
            return found;
    }
    return nullptr;
}

}  // namespace engine

namespace engine {

void GameObject::RunDestroyHooks() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive() || !c->awoken_)
            continue;
        // Without the catch, one throwing hook would skip the hooks after it and leave the object
        // half destroyed.
        try {
            c->OnDestroy();
        } catch (const std::exception& e) {
            Debug::LogError("OnDestroy of \"" + name() + "\" threw: " + e.what());
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RunDestroyHooks();
}

// Marks objects dead but leaves them linked: DestroyNow moves only the top one to the graveyard,
// and those below go along as its children.
void GameObject::KillSubtree() {
    for (auto& component : components_) {
        if (!component->IsAlive())
            continue;
        scene_->UnregisterComponent(component.get());
        component->MarkComponentDead();
    }
    for (auto& child : children_)
        child->KillSubtree();
    MarkDead();
}

void GameObject::DestroyNow() {
    if (!IsAlive())
        return;
    // Switching off first runs OnDisable before OnDestroy and stops the routines. With activeSelf_
    // cleared, a hook that activates the parent cannot switch this object back on.
    if (activeInHierarchy_) {
        activeSelf_ = false;
        UpdateActiveInHierarchy(false);
    }
    RunDestroyHooks();
    if (!IsAlive())
        return;  // a hook destroyed it already
    KillSubtree();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
        if (it != siblings.end()) {
            self = std::move(*it);
            siblings.erase(it);
        }
    } else {
        self = scene_->TakeRoot(this);
    }
    // The memory must outlast this call, as the hook or method that asked for the destruction may
    // belong to this very object.
    if (self)
        scene_->graveyard_.push_back(std::move(self));
}

void GameObject::DestroyComponentNow(Component* c) {
    if (!c->IsAlive())
        return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // A component that never woke gets no OnDestroy, the same rule as in RunDestroyHooks.
    if (c->awoken_)
        c->OnDestroy();
    scene_->UnregisterComponent(c);
    c->MarkComponentDead();
    auto it = std::find_if(components_.begin(), components_.end(),
                           [c](const auto& owned) { return owned.get() == c; });
    if (it != components_.end()) {
        scene_->componentGraveyard_.push_back(std::move(*it));
        components_.erase(it);
    }
}

}  // namespace engine

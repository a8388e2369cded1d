/*
 * Keeps the registry of open windows, one entry per window class keyed by its type, and drives
 * opening, closing and queued windows through it. Opening looks the class up, and only when it is
 * missing makes, loads and registers a window. Closing calls the window's OnClose; the entry
 * itself is erased in RemoveUI. The registry is static, not a member, so it can be read before a
 * manager exists and has to be emptied explicitly. Callbacks may open or close windows, so loops
 * that call into windows work on copies.
 */
#include "Frameworks/UIFramework/GameUIManager.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/ad/NativeADCamera.h"
#include "Frameworks/UIFramework/AutoOpenWindow.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"

namespace kozu::uiframework {

namespace {

// Searches again from the start after each cut until no marker is left, so "Shop(Clone)(Clone)"
// becomes "Shop".
void StripClone(engine::GameObject* object) {
    std::string name = object->name();
    constexpr std::string_view kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    object->set_name(std::move(name));
}

// Runs a list from its end, reading it again at every step, so an action may remove
// itself (or others) while the list runs.
template <class List, class... Args>
void RunBackwards(const List& list, Args... args) {
    // Going down keeps the unvisited indexes valid when an entry removes itself. The check against
    // the current size covers larger removals: with three entries, if the last one also removes
    // another, the size is 1, index 1 is skipped and index 0 still runs.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size())
            continue;
        // A copy, because the action may erase its own list entry while it is running.
        const auto entry = list[i];
        if (entry)
            entry(args...);
    }
}

}  // namespace

// A function-local static is built on first use, so callers don't depend on the order in which
// static objects are initialised.
std::map<std::type_index, std::shared_ptr<WindowBase>>& GameUIManager::TypeScreens() {
    static std::map<std::type_index, std::shared_ptr<WindowBase>> screens;
    return screens;
}

std::map<std::string, GameUIManager::NamedFactory>& GameUIManager::WindowClasses() {
    static std::map<std::string, NamedFactory> classes;
    return classes;
}

void GameUIManager::ResetScreens() {
    // Emptied first and freed after, so no window is freed while the map changes.
    std::vector<std::shared_ptr<WindowBase>> windows;
    // Moving leaves null pointers in the map until the clear below, so nothing may look windows up
    // in between.
    for (auto& [type, window] : TypeScreens())
        windows.push_back(std::move(window));
    TypeScreens().clear();
}

void GameUIManager::Init() {
    frameworks::HolderResets::Add(&ResetScreens);
    WindowSortingLayers::Register();
    uiRoot = engine::Resources::Instantiate(kRootTemplate, gameObject());
    if (uiRoot)
        StripClone(uiRoot);
    poolRoot_ = engine::GameObject::Create(kPoolRootName, gameObject());
    poolRoot_->AddComponent<engine::Canvas>()->set_enabled(false);
    RefreshCamera();
}

// A duplicate copy being destroyed must not empty the registry of the live manager. The empty slot
// counts as ours because DestroyInstance forgets the instance before the object dies at the end of
// the frame.
void GameUIManager::OnDestroy() {
    // The panels are children of this object and die with it.
    if (instance.get() == this || !instance.get())
        ResetScreens();
}

// Fills in the main camera only where none is set, so a camera already assigned on the root is
// kept.
void GameUIManager::RefreshCamera() {
    if (!uiRoot)
        return;
    if (auto* root = uiRoot->GetComponent<UIRoot>(); root && !root->worldCamera)
        root->worldCamera = UICamera::main();
}

// The counter grows before the lookup, so a repeated open uses up a number without applying it.
// From 4, opening A gives it 5, opening A again moves the counter to 6 while A stays at 5, and
// opening B gives it 7.
std::shared_ptr<WindowBase> GameUIManager::OpenWindow(std::type_index type, const Factory& make) {
    std::shared_ptr<WindowBase> open = FindWindow(type);
    ++mUIOpenOrder;
    if (open) {
        if (UICtrlBase* ctrl = open->CtrlBase();
            ctrl && ctrl->ctrlCanvas && !ctrl->ctrlCanvas->enabled())
            ctrl->ctrlCanvas->set_enabled(true);
        return open;
    }
    // This reference keeps the window alive to the return, even if an open action closes it. The
    // window is registered only after Load, so a lookup of its class during Load finds nothing.
    std::shared_ptr<WindowBase> window = make();
    if (!window)
        return nullptr;
    window->Load();
    TypeScreens()[type] = window;
    window->SetOpenOrder(mUIOpenOrder);
    RunBackwards(openActions, window.get());
    return window;
}

// Returns an owning pointer, so a caller can go on using the window after its entry is erased.
std::shared_ptr<WindowBase> GameUIManager::FindWindow(std::type_index type) const {
    const auto& screens = TypeScreens();
    const auto found = screens.find(type);
    return found == screens.end() ? nullptr : found->second;
}

bool GameUIManager::CloseWindow(std::type_index type) {
    // Held to the end because OnClose may drop the registry's reference, and the last close
    // actions still receive the window.
    const std::shared_ptr<WindowBase> window = FindWindow(type);
    if (!window)
        return false;
    window->OnClose();
    ExecuteAutoOpenWindow();
    RunBackwards(closeActions);
    RunBackwards(closeActionList, window.get());
    return true;
}

// The registered factory goes through OpenUI, so opening by name keeps the one-window-per-class
// rule and returns a window that is already open.
std::shared_ptr<WindowBase> GameUIManager::Open(const std::string& className, Param param) {
    const auto& classes = WindowClasses();
    const auto found = classes.find(className);
    if (found == classes.end()) {
        engine::Debug::LogError("GameUIManager.Open: no window class named \"" + className + "\"");
        return nullptr;
    }
    return found->second(*this, std::move(param));
}

bool GameUIManager::HasWindowClass(const std::string& className) {
    return WindowClasses().count(className) > 0;
}

void GameUIManager::CloseAllUI() {
    std::vector<std::type_index> types;
    for (const auto& [type, window] : TypeScreens())
        types.push_back(type);
    // Works from a copied list of types because OnClose may change the map. Each type is looked up
    // again, since closing one window may already have removed another.
    for (const std::type_index& type : types) {
        if (type == std::type_index(typeid(WindowBase)))
            continue;
        if (const std::shared_ptr<WindowBase> window = FindWindow(type))
            window->OnClose();
    }
}

// The copied pointers let RefreshData open or close windows: one closed midway is still refreshed,
// one opened midway is not.
void GameUIManager::RefreshAllData() {
    std::vector<std::shared_ptr<WindowBase>> windows;
    for (const auto& [type, window] : TypeScreens())
        windows.push_back(window);
    for (const auto& window : windows)
        window->RefreshData();
}

// The comparison is strict, so windows on the same layer don't count: for a window on layer 20
// with others on 20, 40 and 60 the result is 2. A class that isn't open gives 0.
int GameUIManager::LayersAbove(std::type_index type) const {
    const std::shared_ptr<WindowBase> window = FindWindow(type);
    if (!window)
        return 0;
    int count = 0;
    for (const auto& [other, open] : TypeScreens()) {
        if (other != type && open->sortingLayer() > window->sortingLayer())
            ++count;
    }
    return count;
}

// Duplicates are found by pointer, so two separate objects for the same window both queue.
// Auto-execution opens the front of the whole queue, which may be an older entry than those just
// added.
void GameUIManager::AddAutoOpenWindow(const std::vector<std::shared_ptr<AutoOpenWindow>>& windows,
                                      bool isAutoExecute) {
    for (const auto& window : windows) {
        if (window &&
            std::find(autoWindowDic.begin(), autoWindowDic.end(), window) == autoWindowDic.end())
            autoWindowDic.push_back(window);
    }
    if (isAutoExecute)
        ExecuteAutoOpenWindow();
}

void GameUIManager::ExecuteAutoOpenWindow() {
    if (autoWindowDic.empty())
        return;
    // Dropped before it opens: the window it opens may close at once and pop the next.
    const std::shared_ptr<AutoOpenWindow> first = autoWindowDic.front();
    autoWindowDic.erase(autoWindowDic.begin());
    first->OpenWindow();
}

void GameUIManager::AddUI(WindowBase* window) {
    engine::GameObject* panel = window ? window->panelRoot() : nullptr;
    if (!panel)
        return;
    // Parent first: the local position, scale and rotation set below are relative to the new
    // parent.
    panel->SetParent(gameObject());
    engine::RectTransform* placed = panel->transform();
    placed->set_localPosition({0, 0, 0});
    placed->set_localScale({1, 1, 1});
    placed->set_localEulerAngles({0, 0, 0});
    StripClone(panel);
}

// Erases by the object's dynamic type, which matches the key because OpenUI makes exactly the
// class it registers. The entry goes before Dispose, so the same class can be opened anew while
// the old window is still finishing. The window must be owned by a shared_ptr, or shared_from_this
// throws.
void GameUIManager::RemoveUI(WindowBase* window) {
    if (!window)
        return;
    // Kept alive through Dispose, whose tween outlives the registry entry.
    std::shared_ptr<WindowBase> held = window->shared_from_this();
    TypeScreens().erase(std::type_index(typeid(*window)));
    window->Dispose();
}

UICamera* GameUIManager::UiCamera() const {
    const UIRoot* root = uiRoot ? uiRoot->GetComponent<UIRoot>() : nullptr;
    return root ? root->worldCamera : nullptr;
}

void GameUIManager::SetUICamera(UICamera* camera) {
    if (UIRoot* root = uiRoot ? uiRoot->GetComponent<UIRoot>() : nullptr)
        root->worldCamera = camera;
}

engine::RectTransform* GameUIManager::GetUIRootTransform() const {
    return transform();
}

std::vector<std::string> GameUIManager::OpenWindowNames() {
    std::vector<const WindowBase*> open;
    for (const auto& [type, window] : TypeScreens())
        open.push_back(window.get());
    // The map is ordered by type, not by age, so the windows are sorted here: orders 7, 3, 5 come
    // out as 3, 5, 7.
    std::sort(open.begin(), open.end(), [](const WindowBase* a, const WindowBase* b) {
        return a->openOrder() < b->openOrder();
    });
    std::vector<std::string> names;
    for (const WindowBase* window : open)
        names.push_back(window->panelRoot() ? window->panelRoot()->name() : window->uiName());
    return names;
}

}  // namespace kozu::uiframework

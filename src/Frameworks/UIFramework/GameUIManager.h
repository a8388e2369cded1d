// Opens, orders and closes the framework's windows (the cash layer's pop-ups), beside the
// puzzle's own ViewManager. At most one window per class is open; every open hands out
// the next open order, which is the window's canvas sorting order, so on one layer the
// newest window draws and takes taps on top. Closing a window opens the next one waiting
// in the queue, then runs the close actions.
//
//   auto window = GameUIManager::GetInstance()->OpenUI<RewardWindow>(param);
//   GameUIManager::GetInstance()->CloseUI<RewardWindow>();
//   GameUIManager::RegisterWindowClass<RewardWindow>();   // so it opens by name:
//   GameUIManager::GetInstance()->Open("RewardWindow");
//
// Opening a class that is not open makes the window and loads its panel: the template is
// instantiated under the manager; the controller's canvas takes the window's layer and
// open order; the open motion starts; OnLoadSuccess and RefreshData run; then the window
// is registered and the open actions run, the last added first.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/TypeName.h"
#include "Frameworks/UIFramework/MonoSingleton.h"
#include "Frameworks/UIFramework/UIRoot.h"
#include "Frameworks/UIFramework/WindowBase.h"

namespace engine {
class RectTransform;
}

namespace kozu::uiframework {

class AutoOpenWindow;

class GameUIManager : public MonoSingleton<GameUIManager> {
  public:
    using Param = WindowBase::Param;
    using WindowAction = frameworks::Callback<WindowBase*>;
    using Action = frameworks::Callback<>;

    static constexpr const char* kRootTemplate = "UIRoot";
    static constexpr const char* kPoolRootName = "UIPoolRoot";

    // Opens window class T, or returns the open one (its canvas enabled again; its order
    // and the open actions untouched). The open order grows either way.
    template <class T>
    std::shared_ptr<T> OpenUI(Param param = nullptr) {
        static_assert(std::is_base_of_v<WindowBase, T>);
        return std::static_pointer_cast<T>(
            OpenWindow(typeid(T), [&param] { return MakeWindow<T>(std::move(param)); }));
    }
    template <class T>
    std::shared_ptr<T> GetUI() const {
        return std::static_pointer_cast<T>(FindWindow(typeid(T)));
    }
    // False when no window of class T is open, or T is WindowBase itself.
    template <class T>
    bool CloseUI() {
        if constexpr (std::is_same_v<T, WindowBase>) {
            return false;
        } else {
            return CloseWindow(typeid(T));
        }
    }
    // Opens the window class registered under `className`; a name never registered is
    // logged and gives null.
    std::shared_ptr<WindowBase> Open(const std::string& className, Param param = nullptr);
    template <class T>
    static void RegisterWindowClass(
        const std::string& className = frameworks::ClassShortName<T>()) {
        WindowClasses()[className] = [](GameUIManager& manager, Param param) {
            return std::static_pointer_cast<WindowBase>(manager.OpenUI<T>(std::move(param)));
        };
    }
    static bool HasWindowClass(const std::string& className);

    // Closes every open window; neither the close actions nor the queue run.
    void CloseAllUI();
    void RefreshAllData();
    // How many open windows of other classes are on a higher layer than class T's.
    template <class T>
    int GetLayerThanTNum() const {
        return LayersAbove(typeid(T));
    }

    // Adding an action already there, or removing one that is not, does nothing.
    void AddOpenAction(const WindowAction& action) { AddOnce(openActions, action); }
    void RemoveOpenAction(const WindowAction& action) { RemoveFrom(openActions, action); }
    void AddCloseAction(const WindowAction& action) { AddOnce(closeActionList, action); }
    void RemoveCloseAction(const WindowAction& action) { RemoveFrom(closeActionList, action); }
    void AddCloseAction(const Action& action) { AddOnce(closeActions, action); }
    void RemoveCloseAction(const Action& action) { RemoveFrom(closeActions, action); }

    // Queues the windows not queued yet, in order; opens the first when `isAutoExecute`.
    void AddAutoOpenWindow(const std::vector<std::shared_ptr<AutoOpenWindow>>& windows,
                           bool isAutoExecute = true);
    // Opens the first queued window and drops it from the queue.
    void ExecuteAutoOpenWindow();
    size_t queuedWindowCount() const { return autoWindowDic.size(); }

    // The window's own bookkeeping: AddUI places a loaded panel under the manager,
    // RemoveUI takes the window out of the registry and disposes of it.
    void AddUI(WindowBase* window);
    void RemoveUI(WindowBase* window);

    UICamera* UiCamera() const;
    void SetUICamera(UICamera* camera);
    UICamera* GetUICamera() const { return UiCamera(); }
    // The manager's own transform (the panels' parent), not uiRoot's.
    engine::RectTransform* GetUIRootTransform() const;
    engine::GameObject* poolRoot() const { return poolRoot_; }
    void Reset() {}

    // The open windows' panel names (their window names while no panel is loaded), from
    // the bottom one to the top one; empty when the manager was never made.
    static std::vector<std::string> OpenWindowNames();

    engine::GameObject* uiRoot = nullptr;

  protected:
    // Instantiates "UIRoot" and makes the hidden "UIPoolRoot".
    void Init() override;
    void OnDestroy() override;

  private:
    using Factory = std::function<std::shared_ptr<WindowBase>()>;
    using NamedFactory = std::function<std::shared_ptr<WindowBase>(GameUIManager&, Param)>;

    template <class T>
    static std::shared_ptr<WindowBase> MakeWindow(Param param) {
        static_assert(std::is_constructible_v<T, Param> || std::is_default_constructible_v<T>,
                      "a window class takes a parameter, or nothing");
        if constexpr (std::is_constructible_v<T, Param>) {
            if (param || !std::is_default_constructible_v<T>)
                return std::make_shared<T>(std::move(param));
        }
        if constexpr (std::is_default_constructible_v<T>)
            return std::make_shared<T>();
        return nullptr;
    }

    template <class List, class Entry>
    static void AddOnce(List& list, const Entry& entry) {
        if (!entry)
            return;
        for (const Entry& existing : list) {
            if (existing == entry)
                return;
        }
        list.push_back(entry);
    }
    template <class List, class Entry>
    static void RemoveFrom(List& list, const Entry& entry) {
        std::erase_if(list, [&entry](const Entry& existing) { return existing == entry; });
    }

    std::shared_ptr<WindowBase> OpenWindow(std::type_index type, const Factory& make);
    std::shared_ptr<WindowBase> FindWindow(std::type_index type) const;
    bool CloseWindow(std::type_index type);
    int LayersAbove(std::type_index type) const;
    void RefreshCamera();

    static std::map<std::type_index, std::shared_ptr<WindowBase>>& TypeScreens();
    static std::map<std::string, NamedFactory>& WindowClasses();
    static void ResetScreens();

    engine::GameObject* poolRoot_ = nullptr;
    int mUIOpenOrder = 0;
    std::vector<WindowAction> openActions;
    std::vector<WindowAction> closeActionList;
    std::vector<std::shared_ptr<AutoOpenWindow>> autoWindowDic;
    std::vector<Action> closeActions;
};

}  // namespace kozu::uiframework

// A framework window: a plain object over a panel instantiated from a named template (a
// prefix of ResourcesMgr + the window's name, by default its class name). The panel's
// root carries the window's controller (a UICtrlBase subclass) and its first child is the
// part the open and close motions scale. GameUIManager makes, registers and closes
// windows; a subclass loads its own panel by passing the name to the base:
//
//   class RewardWindow : public WindowBase {
//     public:
//       explicit RewardWindow(std::shared_ptr<UIOpenWindowParameterBase> param = nullptr)
//           : WindowBase("RewardWindow", std::move(param)) {}
//       void OnLoadSuccess() override {
//           WindowBase::OnLoadSuccess();
//           auto* ctrl = dynamic_cast<RewardCtrl*>(CtrlBase());
//           ...
//       }
//   };
//
// The panel is loaded once the manager holds the window (a base constructor cannot call
// a subclass's overrides), so OnLoadSuccess and RefreshData run inside OpenUI.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/UIFramework/EWindowAnim.h"
#include "Frameworks/UIFramework/UICtrlBase.h"
#include "Frameworks/UIFramework/UIOpenWindowParameterBase.h"

namespace engine {
class GameObject;
}

namespace kozu::uiframework {

class GameUIManager;

class WindowBase : public std::enable_shared_from_this<WindowBase> {
  public:
    using Param = std::shared_ptr<UIOpenWindowParameterBase>;

    WindowBase();
    explicit WindowBase(Param param);
    explicit WindowBase(std::string UIName, Param param = nullptr);
    virtual ~WindowBase() = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    // Keeps the name and the parameter and loads the panel (see GameUIManager.h).
    virtual void StartLoad(const std::string& UIName, Param param);
    virtual void RefreshData() {}
    // Shows the mask when the controller asks for one and hides the delayed close button
    // until its time. Subclasses call it first.
    virtual void OnLoadSuccess();
    // Runs and clears the close action, stops the panel taking taps, leaves the registry,
    // then Dispose.
    virtual void OnClose();
    // By the controller's close motion: destroys the panel at once (None), or after
    // shrinking it (Scale). Subclasses call it.
    virtual void Dispose();

    // What a tap on the dimming mask does; replaces the last one.
    void AddMaskClickAction(std::function<void()> action) { ClickMaskAcion = std::move(action); }
    // Runs once when the window closes; replaces the last one.
    void AddCloseAction(std::function<void()> action) { CloseAction = std::move(action); }
    void OnClickMaskArea();
    // The open order, which is the canvas's sorting order.
    void SetOpenOrder(int order);
    EWindowAnim GetWindowOpenAnim() const;
    EWindowAnim GetWindowCloseAnim() const;

    // The controller on the panel root; null when no panel was loaded or it is gone.
    UICtrlBase* CtrlBase() const { return mCtrlBase.get(); }
    engine::GameObject* panelRoot() const { return mPanelRoot.get(); }
    engine::GameObject* animRoot() const { return mAnimRoot.get(); }
    const std::string& uiName() const { return mStrUIName; }
    int openOrder() const { return mOpenOrder; }
    int sortingLayer() const { return mSortingLayer; }
    const Param& openParam() const { return mOpenParam; }

  protected:
    frameworks::ObjectSlot<engine::GameObject> mPanelRoot;
    frameworks::ObjectSlot<engine::GameObject> mAnimRoot;
    std::string mStrUIName;
    frameworks::ObjectSlot<UICtrlBase> mCtrlBase;
    int mOpenOrder = 0;
    int mSortingLayer = 0;
    Param mOpenParam;
    std::function<void()> ClickMaskAcion;
    std::function<void()> CloseAction;

  private:
    friend class GameUIManager;

    // The construction's load, once the window is held by a shared pointer.
    void Load();
    void PanelLoadComplete(const std::string& templateName);
    void UpdateLayoutLevel();

    std::string requestedName_;
    Param requestedParam_;
};

}  // namespace kozu::uiframework

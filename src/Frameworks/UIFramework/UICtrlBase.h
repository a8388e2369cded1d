// The controller component on the root of every framework window's panel: the panel's
// canvas, the window's layer, its open and close motions, the dimming mask and the
// delayed close button. A template sets the fields after adding the controller (or a
// subclass sets them in its constructor); a subclass finds its child controls in
// BindControls, which runs when the component is added, so add the controller after the
// panel's children.
#pragma once

#include "Frameworks/Common/Callback.h"
#include "Frameworks/Common/MulticastDelegate.h"
#include "Frameworks/UIFramework/EWindowAnim.h"
#include "Frameworks/UIFramework/EWindowPriority.h"
#include "Frameworks/UIFramework/UIFEventAutoRelease.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
}  // namespace engine

namespace kozu::uiframework {

class UICtrlBase : public UIFEventAutoRelease {
  public:
    engine::Canvas* ctrlCanvas = nullptr;
    EWindowPriority WindowPriority = EWindowPriority::UILayer0;
    EWindowAnim WindowOpenAnim = EWindowAnim::None;
    float OpenAnimTime = 0.25f;
    EWindowAnim WindowCloseAnim = EWindowAnim::None;
    float CloseAnimTime = 0.25f;
    // Seconds until delayShowBtn appears.
    float showCloseBtnTime = 1.5f;
    // Run every frame; an action added twice runs twice.
    frameworks::MulticastDelegate updateAction;
    bool m_UseMask = false;
    float m_MaskAlpha = 0.75f;
    // A close button hidden when the window opens and shown after showCloseBtnTime.
    engine::Button* delayShowBtn = nullptr;
    // The content root that right-to-left mirroring turns.
    engine::GameObject* rect = nullptr;

    void AddUpdateAction(const frameworks::Callback<>& action) { updateAction.Add(action); }
    virtual void BindControls() {}

    // Takes the object's canvas (adding one when there is none), then BindControls.
    void Awake() override;
    void Update() override;
};

}  // namespace kozu::uiframework

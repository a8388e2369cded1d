/*
 * Takes a window from loading to removal. Load picks the template name and StartLoad asks
 * ResourcesMgr for it; PanelLoadComplete then instantiates the panel under the manager's object,
 * fills the root, motion and controller slots, sorts the canvas, starts the opening motion and
 * calls the two hooks before AddUI. OnClose runs the close action and leaves the manager through
 * RemoveUI, while Dispose destroys the panel. The slots can be empty, so the steps that use the
 * controller check it first.
 */
#include "Frameworks/UIFramework/WindowBase.h"

#include <typeinfo>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Frameworks/Common/TypeName.h"
#include "Frameworks/KozuGames/ad/DelayToInvoke.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/MaskScreenManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"

namespace kozu::uiframework {

WindowBase::WindowBase() = default;

WindowBase::WindowBase(Param param) : requestedParam_(std::move(param)) {}

WindowBase::WindowBase(std::string UIName, Param param)
    : requestedName_(std::move(UIName)), requestedParam_(std::move(param)) {}

void WindowBase::Load() {
    std::string name = requestedName_;
    // typeid on a polymorphic object names the subclass only once construction is over; inside the
    // base constructor it would name WindowBase.
    if (name.empty())
        name = frameworks::ShortNameOf(frameworks::DottedNameOf(typeid(*this)));
    StartLoad(name, std::move(requestedParam_));
}

void WindowBase::StartLoad(const std::string& UIName, Param param) {
    mStrUIName = UIName;
    mOpenParam = std::move(param);
    ResourcesMgr::GetInstance()->LoadAsset(
        UIName, [this](const std::string& templateName) { PanelLoadComplete(templateName); });
}

void WindowBase::PanelLoadComplete(const std::string& templateName) {
    GameUIManager* manager = GameUIManager::GetInstance();
    engine::GameObject* panel = engine::Resources::Instantiate(templateName, manager->gameObject());
    // Without a panel the slots stay unfilled, neither hook runs and AddUI is not reached.
    if (!panel)
        return;
    mPanelRoot.set(panel);
    // With no child the slot is null: a Scale window then opens without motion and Dispose
    // destroys it at once.
    mAnimRoot.set(panel->childCount() > 0 ? panel->GetChild(0) : nullptr);
    mCtrlBase.set(panel->GetComponent<UICtrlBase>());
    UpdateLayoutLevel();
    UICtrlBase* ctrl = CtrlBase();
    if (ctrl && ctrl->WindowOpenAnim == EWindowAnim::Scale && animRoot()) {
        engine::RectTransform* scaled = animRoot()->transform();
        // Zero first, so the motion grows from nothing; OutBack briefly passes full size before
        // settling at 1.
        scaled->set_localScale({0, 0, 0});
        engine::DOScale(scaled, 1.0f, ctrl->OpenAnimTime)->SetEase(engine::Ease::OutBack);
    }
    OnLoadSuccess();
    RefreshData();
    manager->AddUI(this);
}

void WindowBase::UpdateLayoutLevel() {
    UICtrlBase* ctrl = CtrlBase();
    if (!ctrl || !ctrl->ctrlCanvas)
        return;
    engine::Canvas* canvas = ctrl->ctrlCanvas;
    canvas->overrideSorting = true;
    WindowSortingLayers::Register();
    canvas->set_sortingLayerName(WindowSortingLayers::NameOf(ctrl->WindowPriority));
    // Keeps the priority's enum number, not the engine's layer ID or draw position.
    mSortingLayer = static_cast<int>(ctrl->WindowPriority);
    // An order given before the panel existed was only stored by SetOpenOrder and reaches the
    // canvas here.
    canvas->sortingOrder = mOpenOrder;
}

void WindowBase::OnLoadSuccess() {
    UICtrlBase* ctrl = CtrlBase();
    if (!ctrl)
        return;
    if (ctrl->m_UseMask)
        MaskScreenManager::GetInstance().Show(this, ctrl->m_MaskAlpha);
    if (engine::Button* button = ctrl->delayShowBtn) {
        engine::GameObject* object = button->gameObject();
        object->SetActive(false);
        // The lambda holds the button's object and its watch rather than the window, since the
        // panel may be destroyed before showCloseBtnTime has passed.
        KozuGames::ad::DelayToInvoke::Instance()->StartDelayToInvokeDo(
            [object, watch = object->Watch()] {
                if (watch.Alive())
                    object->SetActive(true);
            },
            ctrl->showCloseBtnTime);
    }
}

void WindowBase::OnClickMaskArea() {
    // Unlike CloseAction it stays set, so a later tap runs it again.
    if (ClickMaskAcion)
        ClickMaskAcion();
}

void WindowBase::SetOpenOrder(int order) {
    mOpenOrder = order;
    if (UICtrlBase* ctrl = CtrlBase(); ctrl && ctrl->ctrlCanvas)
        ctrl->ctrlCanvas->sortingOrder = order;
}

EWindowAnim WindowBase::GetWindowOpenAnim() const {
    return CtrlBase() ? CtrlBase()->WindowOpenAnim : EWindowAnim::None;
}

EWindowAnim WindowBase::GetWindowCloseAnim() const {
    return CtrlBase() ? CtrlBase()->WindowCloseAnim : EWindowAnim::None;
}

void WindowBase::OnClose() {
    if (CloseAction) {
        // Cleared before it runs, so an action that closes other windows cannot run twice.
        std::function<void()> action = std::move(CloseAction);
        // A moved-from std::function has no guaranteed state, so it is emptied explicitly; doing
        // it before the call also keeps a new close action that the running one may add.
        CloseAction = nullptr;
        action();
    }
    if (UICtrlBase* ctrl = CtrlBase()) {
        // The panel can stay visible while it shrinks, so its raycaster goes off first.
        if (auto* raycaster = ctrl->GetComponent<engine::GraphicRaycaster>())
            raycaster->set_enabled(false);
    }
    GameUIManager::GetInstance()->RemoveUI(this);
}

void WindowBase::Dispose() {
    engine::GameObject* panel = panelRoot();
    UICtrlBase* ctrl = CtrlBase();
    if (!panel || !ctrl)
        return;
    switch (ctrl->WindowCloseAnim) {
        case EWindowAnim::None:
            engine::GameObject::Destroy(panel);
            break;
        case EWindowAnim::Scale: {
            engine::GameObject* scaled = animRoot();
            if (!scaled) {
                engine::GameObject::Destroy(panel);
                break;
            }
            scaled->transform()->set_localScale({1, 1, 1});
            engine::DOScale(scaled->transform(), 0.0f, ctrl->CloseAnimTime)
                ->SetEase(engine::Ease::InBack)
                .OnComplete([panel, watch = panel->Watch()] {
                    if (watch.Alive())
                        engine::GameObject::Destroy(panel);
                });
            break;
        }
    }
}

}  // namespace kozu::uiframework

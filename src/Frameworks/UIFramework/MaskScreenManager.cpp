/*
 * Builds a fresh mask under the window's panel on every Show call and keeps no reference to it, so
 * the mask belongs to the panel's hierarchy. The button holds the window only weakly and does
 * nothing once it is gone.
 */
#include "Frameworks/UIFramework/MaskScreenManager.h"

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Frameworks/UIFramework/WindowBase.h"

namespace kozu::uiframework {

MaskScreenManager& MaskScreenManager::GetInstance() {
    static MaskScreenManager instance;
    return instance;
}

void MaskScreenManager::Show(WindowBase* screen, float alpha) {
    if (!screen || !screen->CtrlBase() || !screen->panelRoot())
        return;
    // Checked before instantiating, so a missing template is a normal case that leaves the window
    // without a mask.
    if (!engine::Resources::HasTemplate(kTemplate))
        return;
    engine::GameObject* mask = engine::Resources::Instantiate(kTemplate, screen->panelRoot());
    if (!mask)
        return;
    // Siblings draw in order, so being first puts the mask beneath the panel's other children.
    mask->SetAsFirstSibling();
    mask->set_name(kInstanceName);
    if (auto* image = mask->GetComponent<engine::UI::Image>())
        image->set_color(engine::Color(0, 0, 0, alpha));
    if (auto* button = mask->GetComponent<engine::Button>()) {
        // The window may be gone by the time a late tap lands.
        button->onClick.AddListener([window = screen->weak_from_this()] {
            if (std::shared_ptr<WindowBase> open = window.lock())
                open->OnClickMaskArea();
        });
    }
}

}  // namespace kozu::uiframework

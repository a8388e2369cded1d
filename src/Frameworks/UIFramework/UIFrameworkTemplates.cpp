/*
 * Registers the builders for the UI root and the dimming mask under the names their managers
 * instantiate.
 */
#include "Frameworks/UIFramework/UIFrameworkTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/MaskScreenManager.h"
#include "Frameworks/UIFramework/UIRoot.h"

namespace kozu::uiframework {

// Must run before GameUIManager is created, since its Init instantiates the root template once,
// and before the first mask is shown, since Show adds nothing while the template is unknown.
void UIFrameworkTemplates::Register() {
    engine::Resources::RegisterTemplate(
        GameUIManager::kRootTemplate, [](engine::GameObject* parent) {
            engine::GameObject* root =
                engine::GameObject::Create(GameUIManager::kRootTemplate, parent);
            root->AddComponent<engine::Canvas>();
            root->AddComponent<UIRoot>();
            return root;
        });
    engine::Resources::RegisterTemplate(
        MaskScreenManager::kTemplate, [](engine::GameObject* parent) {
            engine::GameObject* mask = frameworks::ui::WindowArt::Mask(parent);
            mask->set_name(MaskScreenManager::kTemplate);
            auto* button = mask->AddComponent<engine::Button>();
            // The button only catches taps; without a transition the mask keeps the colour Show
            // gives it when pressed.
            button->transition = engine::Selectable::Transition::None;
            return mask;
        });
}

}  // namespace kozu::uiframework

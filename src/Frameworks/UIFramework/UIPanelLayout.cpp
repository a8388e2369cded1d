#include "Frameworks/UIFramework/UIPanelLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/Common/UI/WindowLayout.h"

namespace kozu::uiframework {

UIPanelLayout::UIPanelLayout(engine::GameObject* parent, const std::string& name) {
    root = engine::GameObject::Create(name, parent);
    root->transform()->StretchToParent();
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // As the puzzle's screen canvas: never fewer units than the reference on either side,
    // taken again each frame, so a panel laid out for 1080 x 1920 fits whole on any shape
    // (halfway on tall screens made a 19.5 : 9 canvas about 980 units wide, and the cards'
    // close buttons ran past its edges).
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    root->AddComponent<engine::GraphicRaycaster>();
    content = frameworks::ui::WindowArt::Node(root, "Content", {0, 0},
                                              frameworks::ui::WindowLayout::kContentSize);
}

engine::GameObject* UIPanelLayout::ButtonFace(const std::string& name, const std::string& sprite,
                                              const std::string& label, engine::Vector2 position,
                                              engine::Vector2 size,
                                              engine::GameObject* parent) const {
    return frameworks::ui::WindowArt::ButtonFace(parent ? parent : content, name, sprite, label,
                                                 position, size);
}

}  // namespace kozu::uiframework

#include "Frameworks/UIFramework/UIPanelLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/Common/UI/WindowLayout.h"

namespace kozu::uiframework {

namespace {

// As the puzzle's screen canvas: height only for screens no taller than 1.35 : 1.
float MatchForScreen() {
    const int width = engine::Screen::width();
    if (width <= 0)
        return 0.5f;
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) <= 1.35f ? 1.0f
                                                                                             : 0.5f;
}

}  // namespace

UIPanelLayout::UIPanelLayout(engine::GameObject* parent, const std::string& name) {
    root = engine::GameObject::Create(name, parent);
    root->transform()->StretchToParent();
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = MatchForScreen();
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

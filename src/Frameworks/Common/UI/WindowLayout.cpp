/*
 * Builds the fixed skeleton of a window, a stretched root holding Mask and Content, which callers
 * then fill with button faces and close with Finish.
 */
#include "Frameworks/Common/UI/WindowLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"

namespace frameworks::ui {

WindowLayout::WindowLayout(engine::GameObject* parent, const std::string& name) {
    root = engine::GameObject::Create(name, parent);
    root->transform()->StretchToParent();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    // The mask is created first so that Content follows it among the root's children and draws
    // over the dimming.
    mask = WindowArt::Mask(root);
    content = WindowArt::Node(root, "Content", {0, 0}, kContentSize);
}

engine::GameObject* WindowLayout::ButtonFace(const std::string& name, const std::string& sprite,
                                             const std::string& label, engine::Vector2 position,
                                             engine::Vector2 size, const std::string& icon,
                                             engine::GameObject* parent) const {
    return WindowArt::ButtonFace(parent ? parent : content, name, sprite, label, position, size,
                                 icon);
}

// Hides the whole tree through its root; the layout holds plain pointers, so it may go out of
// scope afterwards.
engine::GameObject* WindowLayout::Finish() const {
    root->SetActive(false);
    return root;
}

}  // namespace frameworks::ui

// Small builders for the screens' node trees (screens are built in code): placed
// rectangles, texts, images with the shared painted sprites, and buttons. The painted
// sprites are registered on first use: "Shape/Box" (white rounded box, nine-sliced),
// "Shape/Pill" (fully rounded, for buttons and bars), "Shape/Disc" (a round dot),
// "Shape/Coin", "Shape/Backdrop". Depends on the engine only; the caller picks the button
// component (the puzzle's press-feedback button, or any other).
#pragma once

#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Vector.h"
#include "Engine/UI/Text.h"

namespace engine {
class RectTransform;
namespace UI {
class Image;
}
}  // namespace engine

namespace frameworks::ui::UiFactory {

// The screens' palette.
engine::Color Ink();         // dark text
engine::Color Accent();      // warm yellow of primary buttons
engine::Color AccentDark();  // its lower edge
engine::Color Sky();         // blue of secondary buttons
engine::Color Paper();       // light card colour

// Registers (again) every painted sprite; the scene assembly calls it first.
void RegisterSprites();

// A child with the given anchor (anchorMin = anchorMax), position and size.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
engine::GameObject* Node(engine::GameObject* parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size,
                         engine::Vector2 anchor = {0.5f, 0.5f});
// A text filling its own node.
engine::Text* AddText(engine::GameObject* parent, const std::string& name,
                      const std::string& content, int size, engine::Vector2 position,
                      engine::Vector2 boxSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                      engine::Color color = engine::Color::white(),
                      const std::string& font = "title");
engine::UI::Image* AddImage(engine::GameObject* object, const std::string& sprite,
                            engine::Color color = engine::Color::white());
// The two halves of AddButton: the "Shape/Pill" face, and its label child "Text".
engine::GameObject* AddButtonFace(engine::GameObject* parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color);
void AddButtonLabel(engine::GameObject* face, const std::string& label, engine::Vector2 size,
                    int fontSize);
// A rounded button: the face with the button component `Button` and, when `label` is not
// empty, its label.
template <class Button>
Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                  engine::Vector2 position, engine::Vector2 size, engine::Color color,
                  int fontSize = 52) {
    engine::GameObject* face = AddButtonFace(parent, name, position, size, color);
    auto* button = face->AddComponent<Button>();
    if (!label.empty())
        AddButtonLabel(face, label, size, fontSize);
    return button;
}

}  // namespace frameworks::ui::UiFactory

// The look shared by every window, the puzzle's and the cash layer's, painted by code: a
// white card with a coloured title band over a dimmed screen, chunky rounded buttons
// (green for a video reward, blue for the plain one, orange for neutral actions), the
// glow, the countdown ring, the lock and tick of the background cards, the guide's hand
// and tap ring. Also the small builders the window templates are assembled with, so every
// window is laid out the same way. Depends on the engine only.
#pragma once

#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector.h"
#include "Engine/UI/Text.h"

namespace engine {
class GameObject;
class RectTransform;
namespace UI {
class Image;
}
}  // namespace engine

namespace frameworks::ui {

class WindowArt {
  public:
    // Sprite names.
    static constexpr const char* Card = "Window/Card";
    static constexpr const char* Band = "Window/Band";
    static constexpr const char* ButtonGreen = "Window/ButtonGreen";
    static constexpr const char* ButtonBlue = "Window/ButtonBlue";
    static constexpr const char* ButtonOrange = "Window/ButtonOrange";
    static constexpr const char* ButtonGrey = "Window/ButtonGrey";
    static constexpr const char* Glow = "Window/Glow";
    static constexpr const char* Ring = "Window/Ring";
    static constexpr const char* Lock = "Window/Lock";
    static constexpr const char* Tick = "Window/Tick";
    static constexpr const char* Hand = "Window/Hand";
    static constexpr const char* TapRing = "Window/TapRing";
    static constexpr const char* Coin = "Window/Coin";
    static constexpr const char* Play = "Window/Play";
    static constexpr const char* Close = "Window/Close";
    static constexpr const char* Frame = "Window/Frame";

    // Colours shared by the windows.
    static constexpr engine::Color Ink = engine::Color(0.23f, 0.25f, 0.33f);
    static constexpr engine::Color SoftInk = engine::Color(0.45f, 0.48f, 0.58f);
    static constexpr engine::Color GoldInk = engine::Color(1.0f, 0.69f, 0.1f);
    static constexpr engine::Color Dim = engine::Color(0.05f, 0.06f, 0.12f, 0.62f);

    // Registers every sprite above (idempotent enough: a second call repaints lazily).
    static void RegisterSprites();

    // An object placed at `position` (from the parent's centre) with `size`.
    static engine::GameObject* Node(engine::GameObject* parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size);
    // An image filling a new node; `sprite` empty draws a flat colour. Sliced when the
    // sprite has a border.
    static engine::UI::Image* ImageNode(engine::GameObject* parent, const std::string& name,
                                        const std::string& sprite, engine::Vector2 position,
                                        engine::Vector2 size,
                                        engine::Color color = engine::Color::white());
    // A label filling a new node.
    static engine::Text* TextNode(engine::GameObject* parent, const std::string& name,
                                  const std::string& content, engine::Vector2 position,
                                  engine::Vector2 size, int fontSize, engine::Color color = Ink,
                                  const std::string& font = "title",
                                  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A full-screen dimming layer that swallows taps ("Mask").
    static engine::GameObject* Mask(engine::GameObject* parent);
    // The window's card with its title band and title text; returns the card.
    static engine::GameObject* CardWithTitle(engine::GameObject* parent, engine::Vector2 position,
                                             engine::Vector2 size, const std::string& title);
    // A button face: image `sprite` with a label "Text" (and an optional icon "Icon").
    // The caller adds the button component.
    static engine::GameObject* ButtonFace(engine::GameObject* parent, const std::string& name,
                                          const std::string& sprite, const std::string& label,
                                          engine::Vector2 position, engine::Vector2 size,
                                          const std::string& icon = "");
};

}  // namespace frameworks::ui

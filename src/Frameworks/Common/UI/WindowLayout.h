// Assembles a window template: the root object (its own sorting canvas, raycaster,
// stretched over the screen canvas), the dimming "Mask" and the "Content" node that the
// open and close motions move. Windows open by growing from nothing (kShowSeconds,
// OutBack) and close by shrinking (kHideSeconds, InBack); the window class that takes the
// layout runs the motions. Buttons are faces here: each layer adds its own button
// component (the puzzle's press-feedback button, the cash layer's own).
//
//   WindowLayout layout(parent, "SomeWindow");
//   engine::GameObject* ok = layout.ButtonFace("Ok", WindowArt::ButtonBlue, "OK", {0, -300},
//                                              {600, 160});
//   ok->AddComponent<engine::Button>();
//   return layout.Finish();
#pragma once

#include <string>

#include "Engine/Core/Vector.h"

namespace engine {
class GameObject;
}

namespace frameworks::ui {

class WindowLayout {
  public:
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.2f;
    // The content's size: the window's own width and height in the slide motions.
    static constexpr engine::Vector2 kContentSize{1000, 1600};

    WindowLayout(engine::GameObject* parent, const std::string& name);

    // A button face (WindowArt::ButtonFace) in the content, or under `parent`.
    engine::GameObject* ButtonFace(const std::string& name, const std::string& sprite,
                                   const std::string& label, engine::Vector2 position,
                                   engine::Vector2 size, const std::string& icon = "",
                                   engine::GameObject* parent = nullptr) const;
    // Leaves the window inactive until it is shown; returns the root.
    engine::GameObject* Finish() const;

    engine::GameObject* root = nullptr;
    engine::GameObject* mask = nullptr;
    engine::GameObject* content = nullptr;
};

}  // namespace frameworks::ui

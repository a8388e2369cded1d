// Assembles a window template: the root object (its own sorting canvas, raycaster,
// stretched over the screen canvas), the dimming "Mask" and the "Content" node that the
// open and close motions move. Every window opens by growing from nothing (0.3 s, OutBack)
// and closes by shrinking (0.2 s, InBack).
//
//   WindowLayout layout(parent, "ReviveWindow");
//   auto* window = layout.root->AddComponent<ReviveWindow>();
//   layout.Attach(window);
//   window->look = layout.Button("Look", WindowArt::ButtonGreen, "Revive", {0, -300}, {600, 160});
//   return layout.Finish();
#pragma once

#include <string>

#include "Engine/Core/Vector.h"

namespace engine {
class GameObject;
}

namespace Number {

class NumberShowItem;
class SimplenessButton;
class WindowBase;

class WindowLayout {
  public:
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.2f;
    // The content's size: the window's own width and height in the slide motions.
    static constexpr engine::Vector2 kContentSize{1000, 1600};

    WindowLayout(engine::GameObject* parent, const std::string& name);

    // The window takes the mask, the content as its moving rectangle and its motions.
    void Attach(WindowBase* window);
    // A press-feedback button in the content (or under `parent`). A play-mark icon keeps
    // pointing right when the window is mirrored (after Attach).
    SimplenessButton* Button(const std::string& name, const std::string& sprite,
                             const std::string& label, engine::Vector2 position,
                             engine::Vector2 size, const std::string& icon = "",
                             engine::GameObject* parent = nullptr) const;
    // The award pair under a reward window's card: `Y` (ten times by video) and `N` (the
    // award as it is), neither clickable until the window has opened.
    struct AwardButtons {
        SimplenessButton* y;
        SimplenessButton* n;
    };
    AwardButtons AddAwardButtons() const;
    // Leaves the window inactive until it is shown; returns the root.
    engine::GameObject* Finish() const;

    // A number display in the tile look (face, colour, label).
    static NumberShowItem* NumberShow(engine::GameObject* parent, const std::string& name,
                                      engine::Vector2 position, engine::Vector2 size);
    static SimplenessButton* MakeButton(engine::GameObject* face);

    engine::GameObject* root = nullptr;
    engine::GameObject* mask = nullptr;
    engine::GameObject* content = nullptr;

  private:
    WindowBase* window_ = nullptr;
};

}  // namespace Number

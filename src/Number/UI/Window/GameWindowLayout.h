// The puzzle's windows on the shared window layout: the window takes the mask, the
// content as its moving rectangle and the grow and shrink motions; buttons are the
// screens' press-feedback buttons; reward windows get their award pair and number
// displays in the tile look.
//
//   GameWindowLayout layout(parent, "ReviveWindow");
//   auto* window = layout.root->AddComponent<ReviveWindow>();
//   layout.Attach(window);
//   window->look = layout.Button("Look", WindowArt::ButtonGreen, "Revive", {0, -300}, {600, 160});
//   return layout.Finish();
#pragma once

#include <string>

#include "Engine/Core/Vector.h"
#include "Frameworks/Common/UI/WindowLayout.h"

namespace engine {
class GameObject;
}

namespace Number {

class NumberShowItem;
class SimplenessButton;
class WindowBase;

class GameWindowLayout : public frameworks::ui::WindowLayout {
  public:
    using WindowLayout::WindowLayout;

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

    // A number display in the tile look (face, colour, label).
    static NumberShowItem* NumberShow(engine::GameObject* parent, const std::string& name,
                                      engine::Vector2 position, engine::Vector2 size);
    static SimplenessButton* MakeButton(engine::GameObject* face);

  private:
    WindowBase* window_ = nullptr;
};

}  // namespace Number

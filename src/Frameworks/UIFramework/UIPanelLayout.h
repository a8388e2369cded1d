// Assembles a framework window's panel template in the shared window look: the root (a
// canvas of its own, scaled like the puzzle's screen canvas, with a raycaster) and its
// first child "Content", the part the open and close motions scale. The dimming comes
// from the controller's m_UseMask (MaskScreenManager), not from the layout. Add the
// controller last, once the children it binds exist:
//
//   UIPanelLayout layout(parent, "RewardWindow");
//   frameworks::ui::WindowArt::CardWithTitle(layout.content, {0, 0}, {900, 1000}, title);
//   engine::GameObject* close = layout.ButtonFace("Close", WindowArt::ButtonOrange, "OK",
//                                                 {0, -400}, {500, 150});
//   close->AddComponent<engine::Button>();
//   auto* ctrl = layout.root->AddComponent<RewardCtrl>();
//   return layout.root;
#pragma once

#include <string>

#include "Engine/Core/Vector.h"

namespace engine {
class GameObject;
}

namespace kozu::uiframework {

class UIPanelLayout {
  public:
    UIPanelLayout(engine::GameObject* parent, const std::string& name);

    // A button face (WindowArt::ButtonFace) in the content, or under `parent`.
    engine::GameObject* ButtonFace(const std::string& name, const std::string& sprite,
                                   const std::string& label, engine::Vector2 position,
                                   engine::Vector2 size,
                                   engine::GameObject* parent = nullptr) const;

    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;
};

}  // namespace kozu::uiframework

// The backdrop behind the game panel, scaled to cover the screen, and the board frame
// zones placed where the board sits.
#pragma once

#include "Number/Base/PanelBase.h"

namespace engine {
class GameObject;
class RectTransform;
namespace UI {
class Image;
}
}  // namespace engine

namespace Number {

class BackgroundPanel : public PanelBase {
  public:
    static constexpr const char* kTemplate = "UI/BackgroundPanel";

    engine::UI::Image* bgImg = nullptr;
    engine::RectTransform* gameContentZone = nullptr;
    engine::RectTransform* gameBoxZone = nullptr;

    void Init() override;

    static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace Number

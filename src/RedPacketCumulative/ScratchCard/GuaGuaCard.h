// The scratch button on the game screen: hidden until the cash layer opens, then a tap
// opens the card list.
#pragma once

#include "Engine/Core/Vector.h"
#include "Frameworks/UIFramework/UIFEventAutoRelease.h"

namespace engine {
class Button;
}

namespace RedPacketCumulative {

class GuaGuaCard : public kozu::uiframework::UIFEventAutoRelease {
  public:
    engine::Button* guaBtn = nullptr;

    void Awake() override;
    // Wires `button` (hidden until the layer opens).
    void Bind(engine::Button* button);
    void OnOpen();

    // A ready scratch button under `parent` (the game screen's canvas).
    static GuaGuaCard* Build(engine::GameObject* parent, engine::Vector2 position);
};

}  // namespace RedPacketCumulative

// Fits the cash layer's layer of the game screen: the canvas matches height on a wide
// screen (height / width <= 1.35) and halfway otherwise, and the layer with its top,
// centre and bubble rows is shown or hidden as a whole.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace RedPacketCumulative {

class RedAutoWindowCtl : public engine::MonoBehaviour {
  public:
    engine::CanvasScaler* cs = nullptr;
    engine::RectTransform* top = nullptr;
    engine::RectTransform* center = nullptr;
    engine::RectTransform* bubblePlane = nullptr;

    void Init(bool isShow);
    // Layout hooks of the screens; nothing to adjust on them.
    void CommonFix() {}
    void StartPanel() {}
    void GamePanel() {}
};

}  // namespace RedPacketCumulative

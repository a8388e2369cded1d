// Fits a canvas to the screen's shape once, on creation: a screen relatively taller than
// the reference matches width, a wider one height, the same shape halfway.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class CanvasScaler;
}

namespace RedPacketCumulative {

class CanvasFix : public engine::MonoBehaviour {
  public:
    engine::CanvasScaler* cs = nullptr;

    void Awake() override { Fix(); }
    void Fix();
};

}  // namespace RedPacketCumulative

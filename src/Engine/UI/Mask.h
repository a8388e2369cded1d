// Mask: its children are drawn, and hit, only inside its rect (the axis-aligned box
// around it on screen). showMaskGraphic = false hides the mask's own graphic while it
// keeps clipping, as in Unity.
#pragma once

#include "Engine/UI/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
  public:
    Mask() : UIBehaviour(UIRole::Mask) {}
    bool showMaskGraphic = true;
};

}  // namespace engine

// RectMask2D: clips its children to its rect without needing a graphic (Unity's
// RectMask2D, the usual ScrollRect viewport).
#pragma once

#include "Engine/UI/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {
  public:
    RectMask2D() : UIBehaviour(UIRole::RectMask2D) {}
};

}  // namespace engine

// GraphicRaycaster: put it on a canvas for the event system to hit that canvas's
// graphics (nested canvases included). A canvas without one, at its root or itself,
// lets the pointer through.
#pragma once

#include "Engine/UI/UIBehaviour.h"

namespace engine {

class GraphicRaycaster : public UIBehaviour {};

}  // namespace engine

// A full-screen panel of the puzzle (background, game, login).
#pragma once

#include "Number/Base/CanvasGradeUIBase.h"
#include "Number/Base/PanelType.h"

namespace Number {

class PanelBase : public CanvasGradeUIBase {
  public:
    PanelType panelType = PanelType::None;
};

}  // namespace Number

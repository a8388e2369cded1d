// The controller component of a sub-window (a part of a window with its own logic).
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace kozu::uiframework {

class UISubCtrlBase : public engine::MonoBehaviour {};

}  // namespace kozu::uiframework

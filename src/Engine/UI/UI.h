// The whole UI in one include. Unity's UnityEngine.UI names are also reachable as
// engine::UI::..., so ported code can say UI::Text and UI::Button as it says UI::Image
// (which must be qualified: engine::Image is the CPU-side picture).
#pragma once

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/PointerListener.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/SortingLayer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/UI/UnityEvent.h"

namespace engine::UI {

using engine::Button;
using engine::CanvasScaler;
using engine::Graphic;
using engine::GraphicRaycaster;
using engine::HorizontalWrapMode;
using engine::Mask;
using engine::RectMask2D;
using engine::ScrollRect;
using engine::Selectable;
using engine::Text;
using engine::TextAnchor;
using engine::Toggle;
using engine::ToggleGroup;

}  // namespace engine::UI

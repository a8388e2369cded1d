// Scales a picture by its aspect against the screen's, once its canvas has been laid out
// (at the end of the first frame) when the canvas scaler matches anything but width.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Canvas;
class RectTransform;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class ImageAutoSize : public engine::MonoBehaviour {
  public:
    engine::UI::Image* _image = nullptr;
    engine::Canvas* _canvas = nullptr;

    // The nearest canvas on `rect`'s object or above it.
    static engine::Canvas* GetCanvas(engine::RectTransform* rect);
    // scale <- (picture width / height) / (screen width / height), on every axis.
    void RefreshImageSize();

    void Start() override;

  private:
    engine::Routine RefreshAtEndOfFrame();
};

}  // namespace RedPacketCumulative

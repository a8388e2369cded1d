// A standalone eraser for an image whose picture is erased pixel by pixel on the
// processor: pressing erases a round brush at the point, dragging erases again each time
// the pointer has moved `drawOffset` pixels, releasing erases once more. When the erased
// share (rounded to two decimals, halves to even) reaches `finishPercent`, the handler
// stops, hides the image and runs `eraseFinishEvent` (by default: start again with the
// source picture).
#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/Vector.h"
#include "Engine/Render/Image.h"
#include "Engine/UI/UIBehaviour.h"

namespace engine {
class Sprite;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class EraseHandler : public engine::UIBehaviour {
  public:
    std::function<void()> eraseFinishEvent;
    int brushRadius = 50;
    float finishPercent = 0.9f;
    float drawOffset = 10;
    bool isFinish = false;
    engine::UI::Image* eraseImage = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    int textureLength = 0;
    int eraseLength = 0;
    bool isClicked = false;

    void Start() override;
    bool WantsPointerEvents() const override { return true; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Source pixels back, image shown, counting from zero.
    void reset();
    // The share erased so far, rounded to two decimals (halves to even).
    float ErasedShare() const;
    // Erases around a screen point; returns the pixels cleared.
    int EraseAt(engine::Vector2 screen);

  private:
    void ShowCopy();

    std::shared_ptr<const engine::Sprite> otiginal;
    engine::Image eraseTexture;
    engine::Vector2 lastPoint;
};

}  // namespace RedPacketCumulative

// The erasable cover of a scratch card: a silver surface over the grid that pressing and
// dragging erases along a round brush. Up to kMaxTouches pointers are followed at once,
// each by its pointer id; a pointer that lifts (or a surface that is disabled) ends its
// trail. After every change the erased share goes to the EraseProgress on the same object;
// once that completes, the surface stops following pointers.
#pragma once

#include <array>

#include "Engine/UI/Graphic.h"
#include "RedPacketCumulative/ScratchCard/ScratchMask.h"

namespace RedPacketCumulative {

class EraseProgress;

class ScratchCard : public engine::Graphic {
  public:
    enum class ScratchMode { Erase = 0, Restore = 1 };
    static constexpr int kMaxTouches = 10;

    ScratchMode Mode = ScratchMode::Erase;
    float brushRadius = 48;  // local units
    float cellSize = 6;      // local units of one mask cell
    engine::Color coverColor{0.74f, 0.76f, 0.80f, 1};
    engine::Color stripeColor{0.80f, 0.82f, 0.86f, 1};

    // Builds the mask for the current rectangle (all covered).
    void ResetMask();
    // Erases the whole surface at once and reports it.
    void FillInstantly();
    const ScratchMask& mask() const { return mask_; }
    int activeTouches() const;

    void Awake() override;
    void OnDisable() override;
    bool WantsPointerEvents() const override { return true; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDraw(engine::UIDrawContext& context) override;

  private:
    struct Touch {
        int pointerId = 0;
        bool active = false;
        engine::Vector2 last;
    };
    Touch* FindTouch(int pointerId);
    engine::Vector2 ToMask(engine::Vector2 screen) const;
    bool Tracking() const;
    void Report();
    void EndTouch(int pointerId);

    ScratchMask mask_;
    std::array<Touch, kMaxTouches> touches_{};
    EraseProgress* progress_ = nullptr;
};

}  // namespace RedPacketCumulative

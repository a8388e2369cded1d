// Draws the simulated SDK's banner and medium rectangle (the native slot) in the game
// window, by code, on its own canvas above the game and under the full-screen ads: each
// while it is shown and has an ad loaded. The banner is a full-width strip of
// kBannerHeightDp at the bottom or the top, as it was created; the medium rectangle is
// kMRecWidthDp x kMRecHeightDp at its top-left position. Both take the taps on them (the
// ad's click) so nothing below gets them. Each frame it tells AdScreenState how much of
// the screen the banner takes, so the game panel can make room.
//
// Paths: "MaxViewAdOverlay/Banner" (a tap is a click on the banner),
// "MaxViewAdOverlay/Banner/Text", "MaxViewAdOverlay/Native" (a tap is a click on the
// medium rectangle), "MaxViewAdOverlay/Native/Text".
#pragma once

#include <string>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Optional::Max {

class MaxViewAdOverlay : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "MaxViewAdOverlay";
    static constexpr int kSortingOrder = 30900;  // above the game, under the full-screen ad
    static constexpr int kBannerHeightDp = 50;
    static constexpr int kMRecWidthDp = 300;
    static constexpr int kMRecHeightDp = 250;

    // Builds the overlay on a persistent object; it shows whatever views the SDK has up.
    static MaxViewAdOverlay* Create();

    // Density-independent points in screen pixels, as the device rounds them (density =
    // dpi / 160).
    static float DpToPixels(float dp);

    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Slot {
        engine::GameObject* root = nullptr;
        engine::Text* text = nullptr;
        std::string unit;  // the unit drawn, for its click
    };
    static Slot BuildSlot(engine::GameObject* parent, const char* name, bool banner);

    Slot banner_;
    Slot native_;
};

}  // namespace Optional::Max

// Shows the host's toasts and tips in the game window, the way the phone would float
// them over the game: a dark pill near the bottom that fades out after a while.
#pragma once

#include <deque>
#include <string>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

namespace app {

class HostToastOverlay : public engine::MonoBehaviour {
  public:
    // Builds the overlay (its own top-most canvas) and routes the desktop host to it.
    static HostToastOverlay* Create();

    void Show(const std::string& text);
    void Hide();

    void Update() override;
    void OnDestroy() override;

    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;

  private:
    void Next();

    engine::CanvasGroup* group_ = nullptr;
    engine::Text* label_ = nullptr;
    std::deque<std::string> waiting_;
    float shownFor_ = 0;
    bool showing_ = false;
};

}  // namespace app

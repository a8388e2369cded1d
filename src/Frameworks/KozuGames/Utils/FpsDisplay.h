// A frame-rate label: put it on an object with a Text; it shows "FPS：<n>" about every
// updateInterval seconds of real time.
#pragma once

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/UI/Text.h"

namespace KozuGames::Utils {

class FpsDisplay : public engine::MonoBehaviour {
  public:
    float updateInterval = 0.5f;

    void Start() override;
    void Update() override;

    float fps() const { return fps_; }

  private:
    engine::Text* text_ = nullptr;
    double lastInterval_ = 0;
    int frames_ = 0;
    float fps_ = 0;
};

}  // namespace KozuGames::Utils

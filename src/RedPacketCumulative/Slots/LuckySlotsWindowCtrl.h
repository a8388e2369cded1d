// The slots window's reels and the count of those stopped; after the third stop it
// waits half a second, closes the window and hands over to the prize window.
#pragma once

#include <vector>

#include "Engine/Routines/Routine.h"
#include "Frameworks/UIFramework/UICtrlBase.h"

namespace RedPacketCumulative {

class ScrollToDraw;

class LuckySlotsWindowCtrl : public kozu::uiframework::UICtrlBase {
  public:
    static constexpr float kHandOverSeconds = 0.5f;

    std::vector<ScrollToDraw*> scrolls;
    int scrollCount = 0;

    void BindControls() override;
    void TurnOver();
    engine::Routine WaitClose();
};

}  // namespace RedPacketCumulative

// The card window: the dealt card flies in from the door that was tapped, is scratched
// and claimed; while the group has free cards the next card flies in over it and the
// old one is flipped away; the close button (hidden once scratching began) sends the card
// back to its door. The ledger opens it when a card arrives.
#pragma once

#include "Engine/Core/Vector.h"
#include "Frameworks/UIFramework/WindowBase.h"

namespace engine {
class GameObject;
}

namespace RedPacketCumulative {

class ScratchGameWindowCtrl;
class ScratchPanel;

class ScratchGameWindow : public kozu::uiframework::WindowBase {
  public:
    static constexpr const char* kName = "ScratchGameWindow";
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kOpenHeight = 3000;
    static constexpr float kClosedHeight = 1000;

    // Where the last tapped door was, in world units (the doors set it).
    static inline engine::Vector3 openPos;

    ScratchGameWindowCtrl* ctrl = nullptr;
    bool isAutoNextCard = false;
    ScratchPanel* _panel = nullptr;

    ScratchGameWindow() : WindowBase(kName) {}
    void OnLoadSuccess() override;
    void OnClose() override;

    void renderPage();
    void refreshPage();
    void controlClose(bool show);
    void handleClose();
    void handleEnterAnim();
    void handleCloseAnim();

    static void RegisterTemplate();
    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    std::shared_ptr<kozu::uiframework::IRelease> nextListener_, closeListener_;
};

}  // namespace RedPacketCumulative

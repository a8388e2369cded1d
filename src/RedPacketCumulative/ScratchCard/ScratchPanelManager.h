// Makes the card window's card panels and flips the old one away once a new one has
// flown in. It lives in the card window, so the panels go with the window.
#pragma once

#include <vector>

#include "RedPacketCumulative/Other/SimpleMonoSingleton.h"

namespace RedPacketCumulative {

class ScratchPanel;

class ScratchPanelManager : public SimpleMonoSingleton<ScratchPanelManager> {
  public:
    static constexpr const char* kPanelTemplate = "ScratchPanel";
    static constexpr float kFlipSeconds = 2;

    // The card template's name.
    const char* prb = kPanelTemplate;
    // Live panels, oldest first.
    std::vector<ScratchPanel*> sps;

    // The newest card window's manager is the instance (an old window's may still be
    // waiting for its end-of-frame destruction).
    void Awake() override { SetInstance(this); }

    // A new panel behind the older ones, initialised for group `id`.
    ScratchPanel* generatePanel(int id);
    // With more than one panel live, the oldest flies off.
    void flipPage();
    void removePanel(ScratchPanel* panel);

    // Registers the card template.
    static void RegisterTemplate();
    static engine::GameObject* BuildPanel(engine::GameObject* parent);
};

}  // namespace RedPacketCumulative

// The card list: one door per scratch group; the timers' refresh updates every door.
#pragma once

#include "Frameworks/UIFramework/WindowBase.h"

namespace RedPacketCumulative {

class ScratchWindow : public kozu::uiframework::WindowBase {
  public:
    static constexpr const char* kName = "ScratchWindow";

    ScratchWindow() : WindowBase(kName) {}
    void OnLoadSuccess() override;
    void OnClose() override;
    void renderPage();

    static void RegisterTemplate();
    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    std::shared_ptr<kozu::uiframework::IRelease> refreshListener_;
};

}  // namespace RedPacketCumulative

// The lucky slots: opened by the ledger with the server's result (tempGcSlots), three
// reels spin and stop one after another on the result's symbol (cash for result icons 1
// and 3, melon for 2); the prize itself is the server's and shows in the prize window
// that follows. No close button: the window closes itself.
#pragma once

#include <vector>

#include "Frameworks/UIFramework/WindowBase.h"

namespace RedPacketCumulative {

class LuckySlotsWindowCtrl;

class LuckySlotsWindow : public kozu::uiframework::WindowBase {
  public:
    static constexpr const char* kName = "LuckySlotsWindow";
    static constexpr const char* kCash = "Sprite/Slots/cash";
    static constexpr const char* kMelon = "Sprite/Slots/melon";

    LuckySlotsWindowCtrl* ctrl = nullptr;
    int scrollCount = 0;

    LuckySlotsWindow() : WindowBase(kName) {}
    void OnLoadSuccess() override;
    void RandomTarget(int type, int amount);
    static void RandomArray(std::vector<int>& list);

    // The pictures, the window template and the class for opening by name.
    static void Register();
    static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace RedPacketCumulative

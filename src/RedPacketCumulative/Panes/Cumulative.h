// The slot-machine progress on the game screen: merges counted toward the next spin as
// "7/10" and a filling bar, a hint of the merges left, and the spin button (enabled, with
// the pointing hand, once the bar is full). Shown while the ledger is live and the slot
// table has spins left; it is never a fly target.
#pragma once

#include <memory>
#include <vector>

#include "RedPacketCumulative/Other/SameParameters.h"

namespace engine {
class Button;
class Sprite;
class Text;
class Tweener;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class HandAnim;

class Cumulative : public SameParameters<Cumulative> {
  public:
    engine::Text* text = nullptr;        // "count/max"
    engine::UI::Image* value = nullptr;  // fill = progress
    engine::Text* tips = nullptr;
    engine::Button* slots = nullptr;  // the spin button
    HandAnim* hand = nullptr;
    // The spin button's pictures: enabled, disabled.
    std::vector<std::shared_ptr<const engine::Sprite>> buttons;
    int curr = 0;

    Cumulative() { _addMoveTarget = false; }

    void OnRedEnvelopeOpen();
    void RefreshCount(int count, int max);

  protected:
    void Initialize() override;
    void OnShow() override;
    void OnClose() override;

  private:
    void Listen(bool on);
    // Live, with a slot table and spins left in it.
    static bool HasSpinsLeft();

    std::shared_ptr<engine::Tweener> tween;
};

}  // namespace RedPacketCumulative

// One scratch card as it lies in the card window: the advertised prize, the card picture,
// the grid under its erasable cover, and the result once the card is finished. It follows
// the surface's progress: the first scratched percent hides the window's close button,
// 80 percent reveals the whole card, and completion shows the result and claims the
// card's prize from the reward server, once per card.
#pragma once

#include <memory>

#include "Frameworks/UIFramework/UIFEventAutoRelease.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace engine {
class GameObject;
class Sprite;
class Text;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class ScratchCardArea;
class ScratchCardManager;

class ScratchPanel : public kozu::uiframework::UIFEventAutoRelease {
  public:
    static constexpr int kRevealPercent = 80;

    engine::GameObject* startFlag = nullptr;
    engine::Text* tips = nullptr;
    engine::UI::Image* bg = nullptr;
    engine::UI::Image* symbol = nullptr;
    engine::UI::Image* bonusImg = nullptr;
    engine::GameObject* endFlag = nullptr;
    engine::Text* bonusNumText = nullptr;
    engine::UI::Image* endGoodsImg = nullptr;
    engine::UI::Image* endBonusImg = nullptr;
    engine::GameObject* moneyPlane = nullptr;
    engine::GameObject* thirdPlane = nullptr;
    std::shared_ptr<const engine::Sprite> money;
    std::shared_ptr<const engine::Sprite> thirdCoin;
    engine::GameObject* scratchArea = nullptr;
    int groupId = 0;
    int countId = 0;

    // The percent shown for a share: p x 100 rounded to the nearest, halves to even.
    static int RoundedPercent(float share);

    void Awake() override;
    void init(int id);
    void OnEraseProgress(float share);
    void onEraseComplete();
    void renderRewardPage();
    void checkCardType(const ScratchParams& params);
    void beforeDestroy();
    void OnDestroy() override;

    const ScratchParams& params() const { return params_; }
    bool claimed() const { return claimed_; }

  private:
    ScratchParams params_;
    bool claimed_ = false;
    bool mirrored_ = false;
};

}  // namespace RedPacketCumulative

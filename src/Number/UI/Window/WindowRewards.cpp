/*
 * Holds the payout steps shared by the reward windows. A tap on an award button fixes the amount,
 * passes the video gate if it is the larger award, then starts the coin flight and closes the
 * window. The gold is booked when the flight ends, not at the tap.
 */
#include "Number/UI/Window/WindowRewards.h"

#include "Engine/Core/RectTransform.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "Number/Manager/ViewManager.h"

namespace Number {

// An award of 50 gives five spaces and "+50", or "+50" and five no-break spaces.
std::string WindowRewards::GoldAwardText(int award, bool coinOnTheRight) {
    const std::string amount = "+" + std::to_string(award);
    if (!coinOnTheRight)
        return "     " + amount;
    std::string text = amount;
    for (int i = 0; i < 5; ++i)
        text += "\xC2\xA0";  // U+00A0
    return text;
}

// Without a data manager the answer is false, so GrantAfterVideo pays at once.
bool WindowRewards::AdShow() {
    GameDataManager* data = GameDataManager::Instance();
    return data && data->gameConfig.adShow;
}

bool WindowRewards::GrantAfterVideo(const engine::Object& owner, const std::string& placement,
                                    std::function<void()> reward) {
    if (!AdShow()) {
        reward();
        return true;
    }
    return LocalAdManager::Instance()->ShowRewardVideo(owner, placement, std::move(reward), true);
}

void WindowRewards::FlyGold(const engine::RectTransform* from, int gold) {
    // The position is copied before the flight, so the source may disappear meanwhile. A null
    // source starts the coins at the origin.
    const engine::Vector3 start = from ? from->position() : engine::Vector3{};
    ViewManager::Instance()->MoveGold(start, gold, [gold] {
        // The manager is looked up again on arrival because it may be gone by then.
        if (GameManager* game = GameManager::Instance())
            game->AddGold(gold);
    });
}

void WindowRewards::WireAwardButtons(const engine::Object& owner, SimplenessButton* video,
                                     SimplenessButton* plain, const std::string& placement,
                                     const int* award, std::function<void()> close) {
    video->AddListener([&owner, video, placement, award, close] {
        // Fixed before the video starts: an award of 30 pays 300 even if *award changes during
        // playback. The pointer must stay valid as long as the buttons can be tapped.
        const int gold = *award * 10;
        GrantAfterVideo(owner, placement, [video, gold, close] {
            // The flight reads the button's position, so it starts before close. After a refused
            // video neither runs and the window stays open.
            FlyGold(video->transform(), gold);
            close();
        });
    });
    plain->AddListener([plain, award, close] {
        FlyGold(plain->transform(), *award);
        close();
    });
}

}  // namespace Number

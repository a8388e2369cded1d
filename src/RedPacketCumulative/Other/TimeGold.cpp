/*
 * Runs a repeating countdown with a clock text and a progress fill, and sends for the online
 * reward whenever it runs out. The object hides itself at first and is shown by redEnvelopeOpen.
 * receiveOnlineUpdate leads to handleReceive, which passes the news on as thirdCoinUpdate, after
 * the fly animation when there is one.
 */
#include "RedPacketCumulative/Other/TimeGold.h"

#include <cmath>
#include <string>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Time.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Other/RedPacketRedMoveManager.h"
#include "RedPacketCumulative/Panes/ThirdCoinPane.h"

namespace RedPacketCumulative {

void TimeGold::AwakeValidly() {
    gameObject()->SetActive(false);
    RedEnvelopeManager::redEnvelopeOpen.AddEventHandler({this, &TimeGold::OnRedEnvelopeOpen});
    RedEnvelopeManager::receiveOnlineUpdate.AddEventHandler({this, &TimeGold::handleReceive});
    if (timeBtn)
        timeBtn->onClick.AddListener([this] { timeBtnHandle(); });
}

void TimeGold::OnDestroy() {
    // The handlers are bound to this object, so they have to be removed with the same object and
    // method pairs before it is gone.
    RedEnvelopeManager::redEnvelopeOpen.RemoveEventHandler({this, &TimeGold::OnRedEnvelopeOpen});
    RedEnvelopeManager::receiveOnlineUpdate.RemoveEventHandler({this, &TimeGold::handleReceive});
}

void TimeGold::OnRedEnvelopeOpen() {
    gameObject()->SetActive(true);
}

void TimeGold::timeBtnHandle() {
    RedEnvelopeManager::OpenWindow("ActiveRewardWindow");
}

void TimeGold::Update() {
    Tick(engine::Time::deltaTime());
}

void TimeGold::Tick(float deltaSeconds) {
    // Taken before the decrement, so the text trails the fill by a second: with gameTime and
    // perTime both 120 it shows 02:00 while the fill is already 1 - 119/120.
    const int minutes = static_cast<int>(gameTime / 60);
    const float seconds = std::fmod(gameTime, 60.0f);
    timer += deltaSeconds;
    if (timer < 1)
        return;
    timer = 0;
    gameTime -= 1;
    if (GameCountTimeText) {
        GameCountTimeText->set_text((minutes <= 9 ? "0" : "") + std::to_string(minutes) + ":" +
                                    engine::CSharpFormat::ToString(seconds, "00"));
    }
    float fill = 1 - gameTime / perTime;
    if (progress)
        progress->set_fillAmount(fill);
    // Goes out before the restart below, so listeners see the full value at the end of a period;
    // the drop back to 0 is not broadcast.
    onProgress.BroadCastEvent(fill);
    if (gameTime > 0)
        return;
    // The next period starts at once, without waiting for the outcome of the request.
    gameTime = perTime;
    fill = 0;
    if (progress)
        progress->set_fillAmount(fill);
    // Online reward, the period's two minutes.
    RedEnvelopeManager::Instance()->SendReceive(5, 0, 2, 0);
}

void TimeGold::handleReceive() {
    RedPacketRedMoveManager* flies = RedPacketRedMoveManager::Instance();
    if (!flies) {
        // Without a manager there is no end action to send this, so it is sent directly.
        RedEnvelopeManager::thirdCoinUpdate.BroadCastEvent();
        return;
    }
    // The update is held back until the burst is over. The callback captures nothing, so it does
    // not need this object to outlive the flight.
    flies->Move<ThirdCoinPane>(
        transform()->position(), engine::Resources::LoadSprite("Sprite/MoveThird"),
        [] { RedEnvelopeManager::thirdCoinUpdate.BroadCastEvent(); }, -1);
}

}  // namespace RedPacketCumulative

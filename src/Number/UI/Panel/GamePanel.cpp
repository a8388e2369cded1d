#include "Number/UI/Panel/GamePanel.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/UiFactory.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/TextLookup.h"
#include "Number/Manager/ViewManager.h"
#include "Number/UI/Panel/LevelBarItem.h"
#include "Number/UI/Panel/PropItem.h"

namespace Number {

using engine::Vector3;

void GamePanel::InitEvent() {
    onShow.onPlay = [this] { ShowAll(); };
}

void GamePanel::Init() {
    PanelBase::Init();
    if (award)
        award->AddListener([] { ViewManager::Instance()->ShowWindow(WindowType::SetMold); });
    if (setting)
        setting->AddListener([] { ViewManager::Instance()->ShowWindow(WindowType::Setting); });
    const ViewConfig& view = GameDataManager::Instance()->viewConfig;
    for (PropItem* prop : propItems)
        prop->Init();
    if (bottom)
        bottom->set_anchoredPosition({0, 230 * view.realSize.y / 1920});
    for (PropItem* prop : propItems)
        prop->action = [this] { SetPropClickStatus(false); };
    if (closeBtn) {
        closeBtn->AddListener([this] {
            SetPropStatus(PropType::None);
            SetPropClickStatus(true);
        });
    }
}

void GamePanel::ShowAll() {
    const GameStatusConfig& status = GameDataManager::Instance()->gameConfig;
    ShowScore(status.Score());
    ShowHighestScore(status.Trophy());
    ShowGold(status.Gold());
    ShowNumber(std::max(status.HighestId() + 1, 4) - 1);
    if (levelBar) {
        const int level = status.Level();
        levelBar->SetLevel(level, static_cast<float>(status.Experience()) /
                                      static_cast<float>(level * 200 + 1000));
    }
    for (PropItem* prop : propItems)
        prop->Show();
    CheckPropVideo(status.Gold());
}

void GamePanel::ShowScore(int count) {
    if (score)
        score->set_text(std::to_string(count));
}

void GamePanel::ShowHighestScore(int count) {
    if (highestScore)
        highestScore->set_text(std::to_string(count));
}

void GamePanel::ShowGold(int count, bool /*isAnim*/) {
    if (gold)
        gold->set_text(std::to_string(count));
}

void GamePanel::ShowLevel(int level, float percent) {
    if (levelBar)
        levelBar->SetLevel(level, percent);
}

void GamePanel::ShowNumber(int id) {
    (void)id;
    engine::Debug::LogWarning("ShowNumber: no next-number badge in the panel");
}

void GamePanel::SetBgId() {}

void GamePanel::SetPropStatus(PropType type) {
    if (type == PropType::PopOne || type == PropType::Change) {
        if (propHint)
            propHint->set_text(PuzzleText(type == PropType::PopOne ? "消除道具" : "替换道具"));
        if (mask)
            mask->SetActive(true);
        return;
    }
    if (mask)
        mask->SetActive(false);
}

void GamePanel::SetPropClickStatus(bool isOn) {
    if (award)
        award->click = isOn;
    if (setting)
        setting->click = isOn;
    const int balance = GameDataManager::Instance()->gameConfig.Gold();
    for (PropItem* prop : propItems) {
        prop->SetClickStatus(isOn);
        prop->CheckVideo(balance);
    }
}

void GamePanel::CheckPropVideo(int balance) {
    for (PropItem* prop : propItems)
        prop->CheckVideo(balance);
}

void GamePanel::SetReplaceTarget(int currId, int endId) {
    (void)currId;
    (void)endId;
}

void GamePanel::MoveGold(Vector3 startPos, std::function<void()> endAction, int count) {
    if (!goldMod || !goldMod->gameObject()->activeInHierarchy())
        return;
    StartCoroutine(MoveGoldRoutine(startPos, std::move(endAction), count));
}

void GamePanel::LaunchCoin(Vector3 startPos) {
    engine::GameObject* coin =
        engine::GameObject::Create("FlyCoin", goldAnimRect->gameObject()->parent());
    engine::RectTransform* t = coin->transform();
    // A copy of the coin icon: same size and picture.
    t->set_sizeDelta(goldMod->sizeDelta());
    UiFactory::AddImage(coin, "Number/Coin")->raycastTarget = false;
    t->set_position(startPos);
    engine::DOScale(t, 0.9f, kCoinFlightSeconds);
    const Vector3 p0 = t->position();
    const Vector3 p2 = goldMod->position();
    const Vector3 p1{static_cast<float>(engine::Random::Range(-10, 10)),
                     static_cast<float>(engine::Random::Range(-10, 0)), 0};
    std::vector<Vector3> path;
    for (int i = 1; i <= 10; ++i) {
        const float k = static_cast<float>(i) / 10;
        path.push_back(p0 * ((1 - k) * (1 - k)) + p1 * (2 * (1 - k) * k) + p2 * (k * k));
    }
    engine::DOPath(t, std::move(path), kCoinFlightSeconds)
        ->SetEase(engine::Ease::InOutQuad)
        .OnComplete([coin] { engine::GameObject::Destroy(coin); });
}

engine::Routine GamePanel::MoveGoldRoutine(Vector3 startPos, std::function<void()> endAction,
                                           int count) {
    const int coins = count != 0 ? count : engine::Random::Range(4, 6);
    if (goldAnimRect) {
        for (int i = 0; i < coins; ++i) {
            LaunchCoin(startPos);
            if (i + 1 < coins)
                co_await engine::WaitForSeconds(kCoinSpacingSeconds);
        }
    }
    co_await engine::WaitForSeconds(kCoinFlightSeconds);
    if (endAction)
        endAction();
}

}  // namespace Number

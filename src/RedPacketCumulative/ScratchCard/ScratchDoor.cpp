/*
 * Shows one scratch group as a door and turns a tap into a request for a card. init fills the
 * pictures and prize from the ledger's page for the group, then the countdown and card count come
 * from ScratchTimers. Update runs the countdown locally, one second at a time, and goes back to
 * the ledger and the timers when it ends. A tap plays a pulse first; when the pulse is over, the
 * door's position is stored for the card window and the request goes out.
 */
#include "RedPacketCumulative/ScratchCard/ScratchDoor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Other/TimeCountManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchGameWindow.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"
#include "RedPacketCumulative/ScratchCard/ScratchTimers.h"

namespace RedPacketCumulative {

using frameworks::ui::WindowArt;

namespace {

// A failed language lookup counts as not Arabic, so the labels then keep their left-to-right
// order.
bool Arabic() {
    try {
        return LanguageLocalizationManager::GetNativeSystem() == NativeLanguage::SA;
    } catch (...) {
        return false;
    }
}

// Group ids start at 1 and pages at 0, so id 1 reads pages[0]; an id outside the list gives null.
// The result points into the ledger's own list, so use it at once and do not keep it.
const ScratchInfoTemplate* Info(int id) {
    const auto& pages = RedEnvelopeManager::Instance()->scratchInfoPage;
    if (id < 1 || static_cast<size_t>(id) > pages.size())
        return nullptr;
    return &pages[static_cast<size_t>(id - 1)];
}

}  // namespace

void ScratchDoor::init(int id) {
    // Must come first: refreshTime and refreshCount read groupId, not the parameter.
    groupId = id;
    refreshTime();
    refreshCount();
    if (const ScratchInfoTemplate* info = Info(id)) {
        // Icon ids below 5 all show symbol 4, so 2 becomes 4 while 7 stays 7. ScratchPanel::init
        // applies the same rule, which keeps door and card alike.
        if (symbol)
            symbol->set_sprite(
                ScratchLook::SymbolPicture(id, info->goodIconId < 5 ? 4 : info->goodIconId));
        if (info->displayRewardType == 3) {
            if (bonusImg)
                bonusImg->set_sprite(thirdCoin);
            if (tips)
                tips->set_text(std::to_string(info->displayRewardNum));
        } else if (info->displayRewardType == 1) {
            if (bonusImg)
                bonusImg->set_sprite(money);
            if (tips)
                tips->set_text(ScratchLook::Currency() + std::to_string(info->displayRewardNum));
        }
    }
    if (door) {
        if (auto* face = door->gameObject()->GetComponent<engine::UI::Image>())
            face->set_sprite(ScratchLook::GroupPicture(id));
        // Without this, a second init on the same door would add another listener and one tap
        // would call OnTap twice.
        door->onClick.RemoveAllListeners();
        door->onClick.AddListener([this] { OnTap(); });
    }
}

// Takes the remaining seconds afresh from ScratchTimers and drops any fraction gathered in timer.
// With nothing left to wait for, needCount goes false, which hides the text and makes Update
// return at once.
void ScratchDoor::refreshTime() {
    gameTime = ScratchTimers::RestoreSeconds(groupId);
    needCount = gameTime > 0;
    timer = 0;
    if (timeText) {
        timeText->gameObject()->SetActive(needCount);
        if (needCount)
            ShowTime();
    }
}

void ScratchDoor::refreshCount() {
    // Stored before the text check, so cards() is right even for a door without a label.
    count = ScratchTimers::FreeCards(groupId);
    if (!countText)
        return;
    countText->gameObject()->SetActive(count > 0);
    const std::string label = ScratchLook::Text("拥有卡");
    const std::string n = std::to_string(count);
    countText->set_text(Arabic() ? "<color='red'>" + n + "</color> " + label
                                 : label + " <color='red'>" + n + "</color>");
}

// Uses timeText unchecked; both callers test it first. The number in red is the group's initCount,
// or 0 when the group has no page.
void ScratchDoor::ShowTime() {
    const ScratchInfoTemplate* info = Info(groupId);
    const std::string init = std::to_string(info ? info->initCount : 0);
    const std::string span = utils::TimeCountManager::formatTimeSpan(gameTime, false);
    timeText->set_text(Arabic() ? "<color='red'>" + init + "</color>+ " + span
                                : span + " +<color='red'>" + init + "</color>");
}

void ScratchDoor::Update() {
    if (!needCount)
        return;
    timer += engine::Time::deltaTime();
    if (timer >= 1) {
        // Subtracting 1 instead of zeroing keeps the remainder: 0.9 plus a frame of 0.3 gives 1.2,
        // so 0.2 carries over. At most one second is taken per frame, so a long frame is caught up
        // over the following ones.
        timer -= 1;
        gameTime -= 1;
        if (gameTime <= 0) {
            gameTime = 0;
            needCount = false;
            RedEnvelopeManager::Instance()->SendWakeUp();
            refreshTime();
            return;
        }
    }
    if (timeText)
        ShowTime();
}

// Two yoyo loops of half a second grow the door to 1.1 and bring it back, so `end` runs after
// about one second. pulsing_ stays set for that time and makes OnTap ignore further taps.
void ScratchDoor::playAnim(std::function<void()> end) {
    pulsing_ = true;
    engine::DOScale(transform(), 1.1f, 0.5f)
        ->SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(gameObject())
        .OnComplete([this, end = std::move(end)] {
            pulsing_ = false;
            if (end)
                end();
        });
}

void ScratchDoor::OnTap() {
    if (RedEnvelopeManager::Instance()->scratchInfoPage.empty() || pulsing_)
        return;
    playAnim([this] {
        const engine::Vector3 p = transform()->position();
        // Set before the request, because the card window reads openPos to place the card it flies
        // in.
        ScratchGameWindow::openPos = p;
        RedEnvelopeManager::Instance()->SendScratchMsg(groupId);
    });
}

void ScratchDoor::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplate, &ScratchDoor::Build);
}

engine::GameObject* ScratchDoor::Build(engine::GameObject* parent) {
    engine::GameObject* root = WindowArt::Node(parent, kTemplate, {0, 0}, {420, 560});
    engine::UI::Image* face = WindowArt::ImageNode(root, "Door", "", {0, 0}, {420, 560});
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    engine::UI::Image* symbol = WindowArt::ImageNode(root, "Symbol", "", {0, 90}, {170, 170});
    // The symbol, like the plate and bonus picture below, lies over the door's face; ignoring
    // raycasts lets taps on it reach the button.
    symbol->raycastTarget = false;
    engine::GameObject* prize = WindowArt::Node(root, "Prize", {0, -60}, {380, 90});
    WindowArt::ImageNode(prize, "Plate", "Shape/Pill", {0, 0}, {380, 90},
                         engine::Color(0, 0, 0, 0.28f))
        ->raycastTarget = false;
    engine::UI::Image* bonus =
        WindowArt::ImageNode(prize, "BonusImg", ScratchLook::kMoney, {-140, 0}, {70, 70});
    bonus->raycastTarget = false;
    engine::Text* tips =
        WindowArt::TextNode(prize, "Tips", "", {40, 0}, {270, 80}, 50, engine::Color::white());
    engine::Text* count = WindowArt::TextNode(root, "CountText", "", {0, -160}, {390, 64}, 38,
                                              engine::Color::white());
    engine::Text* time = WindowArt::TextNode(root, "TimeText", "", {0, -225}, {390, 60}, 34,
                                             engine::Color(1, 1, 1, 0.95f));
    auto* view = root->AddComponent<ScratchDoor>();
    view->door = button;
    view->symbol = symbol;
    view->bonusImg = bonus;
    view->tips = tips;
    view->countText = count;
    view->timeText = time;
    view->money = ScratchLook::Picture(ScratchLook::kMoney);
    view->thirdCoin = ScratchLook::Picture(ScratchLook::kThirdCoin);
    return root;
}

}  // namespace RedPacketCumulative

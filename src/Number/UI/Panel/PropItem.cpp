/*
 * Prices a prop button, shows whether gold or a video pays for it, and arms the prop when it is
 * tapped.
 */
#include "Number/UI/Panel/PropItem.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/LocalAdManager.h"

namespace Number {

void PropItem::Init() {
    // Read once here: the label and CheckVideo use this copy, while OnPropClick asks the config
    // again.
    _price = GameDataManager::Instance()->gameConfig.GetPropPrice(propType);
    Show();
    AddListener([this] { OnPropClick(); });
}

void PropItem::Show() {
    if (text)
        text->set_text(std::to_string(_price));
}

void PropItem::SetClickStatus(bool isOn) {
    allowTouch = isOn;
    for (engine::UI::Image* icon : icons) {
        if (icon)
            icon->set_color(engine::Color(1, 1, 1, isOn ? 1.0f : 166.0f / 255.0f));
    }
}

void PropItem::CheckVideo(int gold) {
    // Gold equal to the price is enough: at a price of 500, 499 shows the video mark and 500 the
    // coin.
    const bool needVideo = gold < _price;
    if (video)
        video->SetActive(needVideo);
    if (coin)
        coin->SetActive(!needVideo);
}

void PropItem::OnPropClick() {
    engine::Debug::Log("道具动画");
    GameStatusConfig& status = GameDataManager::Instance()->gameConfig;
    // Copied so that the reward callback, which may run later, arms the prop that was tapped.
    const PropType type = propType;
    if (status.Gold() < status.GetPropPrice(type)) {
        auto grantFree = [this, type] {
            if (action)
                action();
            if (arm)
                arm(type, true);
        };
        if (status.adShow)
            LocalAdManager::Instance()->ShowRewardVideoBase(*this, "prop", grantFree, {}, true);
        else
            grantFree();
        return;
    }
    if (action)
        action();
    if (arm)
        arm(type, false);
}

}  // namespace Number

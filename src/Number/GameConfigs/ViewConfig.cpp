/*
 * Fits the board layout to the screen and keeps the chosen tile background. Init goes from screen
 * pixels to a canvas match, then to a scale factor and canvas size, and scales the board from
 * those; each step reads what the one before stored. Results other classes need are copied to the
 * shared NumberItemLook fields.
 */
#include "Number/GameConfigs/ViewConfig.h"

#include <cmath>

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Number/Base/CanvasGradeUIBase.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/GameConfigs/GameStatusConfig.h"
#include "Number/GameConfigs/SavedKeys.h"

namespace Number {

void ViewConfig::Init() {
    PublishBackground();
    InitMatchWidthOrHeight();
    InitCanvasRealSize();
    const float width = phoneSize.x;
    const float height = phoneSize.y;
    // A 1080 x 2400 screen has ratio 2.22 against 1.78 and enters here. With a width match of 0,
    // realSize.x is 1080 and k is 1, so the sizes stay as they are.
    if (width > 0 && (height / width) / (referenceSize.y / referenceSize.x) > 1.0f) {
        const float k = realSize.x / referenceSize.x;
        gameContentSize = gameContentSize * k;
        gameBoxSize = gameBoxSize * k;
        gameBoxBgSize = gameBoxBgSize * k;
        numberSize = numberSize * k;
    }
    NumberItemLook::Size = numberSize;
    // The sizes and this offset are multiplied in place, so a second Init would scale them again.
    // At a canvas height of 2400 the offset -96 becomes -120.
    gameBoxOffset = gameBoxOffset * (realSize.y / referenceSize.y);
}

void ViewConfig::InitMatchWidthOrHeight() {
    matchWidthOrHeight =
        CanvasGradeUIBase::MatchForScreen(engine::Screen::width(), engine::Screen::height());
}

void ViewConfig::InitCanvasRealSize() {
    phoneSize = {static_cast<float>(engine::Screen::width()),
                 static_cast<float>(engine::Screen::height())};
    if (phoneSize.x <= 0 || phoneSize.y <= 0) {
        // No screen yet: keep the reference layout rather than divide by zero.
        scaleFactor = 1.0f;
        realSize = referenceSize;
        return;
    }
    const float logWidth = std::log2(phoneSize.x / referenceSize.x);
    const float logHeight = std::log2(phoneSize.y / referenceSize.y);
    // Blending logarithms treats doubling and halving as equals: twice the width and half the
    // height at match 0.5 give 2^0 = 1, where a plain average would give 1.25.
    scaleFactor = std::exp2(engine::Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    realSize = phoneSize / scaleFactor;
}

void ViewConfig::SetBgSprite(int id) {
    if (id < 0 || id >= static_cast<int>(itemBgs.size()))
        return;
    set_BgId(id);
    PublishBackground();
}

int ViewConfig::BgId() {
    // -1 marks an id not read yet; after the first read the field answers without the store.
    if (_bgId == -1)
        _bgId = engine::PlayerPrefs::GetInt(SavedKeys::BgSelectIdKey, 0);
    return _bgId;
}

void ViewConfig::set_BgId(int value) {
    if (value < 0 || value >= GameStatusConfig::kBackgroundCount)
        return;
    _bgId = value;
    // GameStatusConfig writes this key too; here it goes straight to PlayerPrefs, so a hold there
    // does not delay it.
    engine::PlayerPrefs::SetInt(SavedKeys::BgSelectIdKey, value);
}

void ViewConfig::PublishBackground() {
    const int id = BgId();
    NumberItemLook::BgId = id;
    // A scene without tile sprites (tests, tools) shares none rather than failing.
    NumberItemLook::BgSprite = id >= 0 && id < static_cast<int>(itemBgs.size())
                                   ? itemBgs[static_cast<size_t>(id)]
                                   : nullptr;
}

}  // namespace Number

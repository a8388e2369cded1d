/*
 * Fills the badge from an id: the face sprite comes from the layout's list or the shared look, the
 * colour from the palette and the text from a power of two.
 */
#include "Number/Item/NumberShowItem.h"

#include <cstdint>

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/Item/NumberColors.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {

void NumberShowItem::SetType(int id) {
    _typeId = id;
    if (bg) {
        // The sprite of the selected background; the shared one when the layout has none.
        const auto& sprites = GameDataManager::Instance()->viewConfig.itemBgs;
        // An index outside the list, such as -1 or any index when the list is empty, falls back to
        // the shared sprite.
        const int bgId = NumberItemLook::BgId;
        bg->set_sprite(bgId >= 0 && bgId < static_cast<int>(sprites.size())
                           ? sprites[static_cast<size_t>(bgId)]
                           : NumberItemLook::BgSprite);
        bg->set_color(NumberColors::ForId(id));
    }
    if (text)
        text->set_text(ValueText(id));
}

void NumberShowItem::SetBgImg() {
    if (bg)
        bg->set_sprite(NumberItemLook::BgSprite);
}

// The widening comes before the shift because 2^31 no longer fits a 32-bit int, and 62 is the
// highest power of two a signed 64-bit value holds. Id 26 gives "67108864".
std::string NumberShowItem::ValueText(int id) {
    if (id < 1 || id > 62)
        return {};
    return std::to_string(static_cast<int64_t>(1) << id);
}

}  // namespace Number

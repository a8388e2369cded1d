/*
 * Dresses a button as a number tile and forwards its clicks to the running game, if there is one.
 */
#include "Number/Item/PropNumberItem.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Data/ItemIdToString.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Item/NumberColors.h"

namespace Number {

void PropNumberItem::SetType(int id, bool click) {
    // The listener is added once, since a second one would run Change twice per click. It reads
    // _typeId when clicked, so later calls need only update the field.
    if (!_init && btn) {
        _init = true;
        btn->onClick.AddListener([this] {
            if (GameMainContent* game = GameMainContent::Instance())
                game->Change(_typeId);
        });
    }
    _typeId = id;
    if (bg) {
        bg->set_sprite(NumberItemLook::BgSprite);
        bg->set_color(NumberColors::ForId(id));
    }
    if (text)
        text->set_text(std::string(ItemIdToString::Label(id)));
    if (btn)
        btn->set_interactable(click);
}

}  // namespace Number

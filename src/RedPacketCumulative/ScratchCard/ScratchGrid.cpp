/*
 * Puts a symbol into a cell and marks a win by colouring the background that Init made
 * transparent; the sprite must be set before SetNativeSize, which takes its size from it.
 */
#include "RedPacketCumulative/ScratchCard/ScratchGrid.h"

#include "Engine/UI/Image.h"

namespace RedPacketCumulative {

void ScratchGrid::Init(std::shared_ptr<const engine::Sprite> picture, int id) {
    goodId = id;
    if (bg)
        bg->set_color(engine::Color(1, 1, 1, 0));
    if (grid) {
        grid->set_sprite(std::move(picture));
        grid->SetNativeSize();
    }
}

void ScratchGrid::ChangeBg() {
    if (bg)
        bg->set_color(engine::Color(kHighlight[0], kHighlight[1], kHighlight[2], kHighlight[3]));
}

}  // namespace RedPacketCumulative

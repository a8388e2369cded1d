// What the board model needs of a tile: its cell and id (`index`, the id is index.type),
// the cell it slides to when its merge group collapses (`target`), and the four looks the
// model asks for. The number tile of the scene implements it; the model only points at
// tiles and never owns them (the pool does).
#pragma once

#include "Number/Data/UiIndex.h"

namespace Number {

class BoardTile {
  public:
    virtual ~BoardTile() = default;

    // Shrink under the finger.
    virtual void Press() = 0;
    // Spring back to full size.
    virtual void Leave() = 0;
    // Store `id` and play the change flip; returns the id.
    virtual int Change(int id) = 0;
    // Take the current shared tile background.
    virtual void SetBg() = 0;

    UiIndex index;
    UiIndex target;
};

}  // namespace Number

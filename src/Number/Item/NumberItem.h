// The number tile of the board: a coloured face (the current board background's tile
// sprite, tinted with the id's colour) and its label, with the tile's animations: press,
// release, merge, pop, slide, the change flip and the guide's hint wobble. Tiles are
// pooled: a tile taken from the pool takes the shared size and, when the background
// changed while it was idle, the new face sprite.
#pragma once

#include <array>
#include <memory>

#include "Engine/Core/Color.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Number/Data/PropType.h"
#include "Number/Game/BoardTile.h"
#include "Number/Item/PoolItemBase.h"

namespace engine {
class Text;
class Tweener;
namespace UI {
class Image;
}
}  // namespace engine

namespace Number {

class NumberItem : public PoolItemBase, public BoardTile {
  public:
    NumberItem() { type = PoolItemType::NumberItem; }

    engine::RectTransform* sizeRect = nullptr;
    engine::UI::Image* bg = nullptr;  // the tile face
    engine::Text* text = nullptr;     // the number label
    int testId = 0;
    PropType propType = PropType::None;

    // Hides the tile and arranges that every take sizes it and refreshes its face.
    void Init() override;

    // Stores the id and draws its colour and label; ids outside 1..25 are ignored.
    void SetType(int id);
    // Redraws from the stored id.
    void SetType();
    // Shown at scale 1, or hidden.
    void SetStatus(bool isOn);
    // Selected tiles show their face at alpha 0.8.
    void Select(bool isOn);
    void SetBg() override;

    // Shrinks under the finger (0.8 over 0.2 s).
    void Press() override;
    // Springs back to 1 (0.2 s, OutBack).
    void Leave() override;
    // Scales to 1 over `animTime` with `ease`.
    void Merge(float animTime, engine::Ease ease);
    // Scales to 0.6 and back (2 x `time`, InCubic), ending at 1.
    std::shared_ptr<engine::Tween> PopAnim(float time);
    // Slides the anchored position to `pos`; with `isOn` the tile is shown at scale 1 the
    // moment the slide starts, so a slide can wait hidden in a sequence.
    std::shared_ptr<engine::Tween> Move(engine::Vector2 pos, float animTime, bool isOn);
    // Stores the id and flips the tile edge-on and back, redrawing it halfway (one
    // 18-degree step per fixed step).
    int Change(int id) override;
    // The guide's wobble; off stops it and straightens the tile.
    void HintAnim(bool isOn);

    int id() const { return index.type; }

  private:
    engine::Routine ChangeFlip();
    static void Restart(std::shared_ptr<engine::Tween>& slot, std::shared_ptr<engine::Tween> tween);

    int _bgId = -1;
    std::shared_ptr<engine::Tween> _touchAnim, _mergeAnim, _popAnim, _hintAnim;
    engine::Coroutine _flip;
};

}  // namespace Number

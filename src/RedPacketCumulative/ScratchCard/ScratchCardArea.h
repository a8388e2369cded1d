// A card's grid of symbols: one ScratchGrid per symbol of the card, three to a row.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Sprite;
}

namespace RedPacketCumulative {

class ScratchGrid;

class ScratchCardArea : public engine::MonoBehaviour {
  public:
    static constexpr float kCell = 230;
    static constexpr int kColumns = 3;

    std::vector<ScratchGrid*> grids;
    std::shared_ptr<const engine::Sprite> money;
    std::shared_ptr<const engine::Sprite> gold;
    engine::GameObject* gridParent = nullptr;

    // One cell per entry of `goods` (symbol 3: `gold`, 1: `money`, else the group's).
    void FillGrid(int id, const std::vector<int>& goods);
    // Highlights every cell holding `goodId`.
    void signRewardGrid(int goodId);

  private:
    ScratchGrid* MakeCell(int index, int count);
};

}  // namespace RedPacketCumulative

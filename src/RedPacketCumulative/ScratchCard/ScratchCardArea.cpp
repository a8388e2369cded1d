/*
 * Lays out the symbols of a scratch card as a centered grid of cells and marks the winning ones.
 * FillGrid replaces the cells of the previous card, choosing a picture for each good, and
 * signRewardGrid later finds cells by the good id given to them there.
 */
#include "RedPacketCumulative/ScratchCard/ScratchCardArea.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "RedPacketCumulative/ScratchCard/ScratchGrid.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"

namespace RedPacketCumulative {

using frameworks::ui::WindowArt;

ScratchGrid* ScratchCardArea::MakeCell(int index, int count) {
    // Rounds up, so a part-filled row counts: with three columns, 7 goods give (7 + 2) / 3 = 3
    // rows, placed one cell above the center, on it and one below.
    const int rows = (count + kColumns - 1) / kColumns;
    const int row = index / kColumns, column = index % kColumns;
    const engine::Vector2 at{(static_cast<float>(column) - 1) * kCell,
                             (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * kCell};
    engine::GameObject* cell =
        WindowArt::Node(gridParent, "Grid" + std::to_string(index), at, {kCell, kCell});
    auto* view = cell->AddComponent<ScratchGrid>();
    view->bg = WindowArt::ImageNode(cell, "Bg", "Shape/Box", {0, 0}, {kCell - 12, kCell - 12});
    view->grid = WindowArt::ImageNode(cell, "Grid", "", {0, 0}, {150, 150});
    view->bg->raycastTarget = view->grid->raycastTarget = false;
    return view;
}

void ScratchCardArea::FillGrid(int id, const std::vector<int>& goods) {
    if (!gridParent)
        gridParent = gameObject();
    // The old cell objects are destroyed before the list is cleared, as it is what this loop
    // reaches them by.
    for (ScratchGrid* cell : grids)
        engine::GameObject::Destroy(cell->gameObject());
    grids.clear();
    const int count = static_cast<int>(goods.size());
    for (int i = 0; i < count; ++i) {
        ScratchGrid* cell = MakeCell(i, count);
        const int good = goods[static_cast<size_t>(i)];
        // Good 3 shows the gold picture and good 1 the money picture on every card; other goods
        // take a symbol that depends on the card id.
        cell->Init(good == 3   ? gold
                   : good == 1 ? money
                               : ScratchLook::SymbolPicture(id, good),
                   good);
        grids.push_back(cell);
    }
}

void ScratchCardArea::signRewardGrid(int goodId) {
    for (ScratchGrid* cell : grids) {
        // Does not stop at the first match, since a good can appear in several cells.
        if (cell->goodId == goodId)
            cell->ChangeBg();
    }
}

}  // namespace RedPacketCumulative

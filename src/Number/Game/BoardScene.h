// The board's part of the scene, built in code: the painted sprites, the tile template
// the pool makes tiles from, the board controller's object tree and the pool.
//
//   BoardScene::RegisterAssets();                      // once, before building
//   data->viewConfig.itemBgs = TileBackgrounds::Sprites();
//   GameMainContent* game = BoardScene::BuildGameContent(gamePanelRoot);
//   ItemPool* pool = BoardScene::BuildItemPool(managers);
//   pool->Init();          // start-up, after the controller exists
//   game->Init();          // on start: lays out and builds the board
//   game->ShowMap();       // when the game panel opens
//
// The tree (names are the automation paths below the parent):
//   GameContent          GameMainContent; board area, centred, full width x 1080
//     BoxBg              board frame
//     Box                the 5 x 5 tiles (NumberItem "NumberItem" objects), 1000 x 1000,
//                        and the rising "xN" of merges ("CountAnim")
//       Mask             highlight of the pressed cell
//       Smoke, Hammer    the hammer prop's scene (Hammer/Image is the hammer)
//     Touch              TouchItem: transparent zone over the whole area, tag "Touch"
//     Pop                prop overlay (hidden)
// GameContent must sit in a rectangle that covers the whole canvas (the touch zone maps
// screen positions to cells from the canvas's size).
#pragma once

namespace engine {
class GameObject;
}

namespace Number {

class GameMainContent;
class ItemPool;

class BoardScene {
  public:
    static constexpr const char* kNumberItemTemplate = "Items/NumberItem";

    // Sprites (tile faces, frame, mask, hammer, smoke) and the tile template.
    static void RegisterAssets();
    // A tile as the pool makes it: "NumberItem" with "Bg" (face) and "Text" (label).
    static engine::GameObject* MakeNumberItem(engine::GameObject* parent);
    static GameMainContent* BuildGameContent(engine::GameObject* parent);
    // "ItemPool" with the tile and "xN" templates as its modules (not yet initialised).
    static ItemPool* BuildItemPool(engine::GameObject* parent);
};

}  // namespace Number

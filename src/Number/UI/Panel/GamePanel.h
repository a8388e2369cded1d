// The head-up display around the board: score, best score, gold, the next number to
// reach, the level bar, the three prop buttons, the background-choice and settings
// buttons, the armed prop's hint with its close button and the replace prop's target
// list. It follows every change of the board controller and flies gold coins into the
// gold counter.
#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Routines/Routine.h"
#include "Number/Base/PanelBase.h"
#include "Number/Data/PropType.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Number {

class GameMainContent;
class ItemList;
class LevelBarItem;
class NumberShowItem;
class PropItem;
class SimplenessButton;

class GamePanel : public PanelBase {
  public:
    engine::RectTransform* bottom = nullptr;  // bar holding the props
    GameMainContent* game = nullptr;
    engine::Text* score = nullptr;
    engine::Text* highestScore = nullptr;
    engine::Text* gold = nullptr;
    NumberShowItem* numberShow = nullptr;
    LevelBarItem* levelBar = nullptr;
    engine::RectTransform* goldMod = nullptr;       // coin icon; template of a flying coin
    engine::RectTransform* goldAnimRect = nullptr;  // its parent receives the flying coins
    SimplenessButton* award = nullptr;              // background choice
    SimplenessButton* setting = nullptr;
    std::vector<PropItem*> propItems;  // Random, Change, PopOne
    engine::GameObject* mask = nullptr;
    engine::Text* propHint = nullptr;
    SimplenessButton* closeBtn = nullptr;
    ItemList* itemList = nullptr;

    static constexpr float kCoinSpacingSeconds = 0.1f;
    static constexpr float kCoinFlightSeconds = 0.6f;

    static constexpr const char* kTemplate = "UI/GamePanel";

    void Init() override;
    void InitEvent() override;
    // Makes room for the ad banner while one is on screen.
    void Update() override;

    // The panel's node tree under `parent` (the screen canvas), with the board inside it;
    // see docs/automation.
    static engine::GameObject* Build(engine::GameObject* parent);

    // Every value from the saved progress (runs on every show).
    void ShowAll();
    void ShowScore(int count);
    void ShowHighestScore(int count);
    void ShowGold(int count, bool isAnim = false);
    void ShowLevel(int level, float percent);
    void ShowNumber(int id);
    void SetBgId();
    void SetPropStatus(PropType type);
    void SetPropClickStatus(bool isOn);
    void CheckPropVideo(int gold);
    void SetReplaceTarget(int currId, int endId);
    // Coins from `startPos` (world); `count` 0 means 4 or 5. `endAction` runs 0.6 s after
    // the last coin was launched.
    void MoveGold(engine::Vector3 startPos, std::function<void()> endAction, int count);

    // The panel as a whole shrinks about the edge away from the banner, so the banner never
    // covers the board, the props or the cash panes, and the layout stays as it is.
    static float RoomScale(float panelHeight, float bannerHeight);

  private:
    engine::Routine MoveGoldRoutine(engine::Vector3 startPos, std::function<void()> endAction,
                                    int count);
    void LaunchCoin(engine::Vector3 startPos);
};

}  // namespace Number

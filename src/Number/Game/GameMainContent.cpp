/*
 * Drives the 5 x 5 board: it turns taps and props into changes of the number model, then animates
 * the tile objects to match. Each action follows one path: touch goes off, settings writes are
 * held, the model is updated at once, and a sequence moves pooled tiles. The sequence's end
 * callback checks for a remaining merge, commits and usually turns touch back on. Init must run
 * first, since it fetches the data, the layout sizes and the pool the other methods use. Windows,
 * sounds, gold and the pool are reached through BoardOutlets, the game panel through the event
 * callbacks.
 */
#include "Number/Game/GameMainContent.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"
#include "Number/Anim/CountAnim.h"
#include "Number/Anim/HammerAnimItem.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Game/BoardRules.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/NumberItem.h"
#include "Number/Item/TouchItem.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/ProgressCommit.h"

namespace Number {

using namespace engine;

namespace {

// Looked up at each use rather than kept, so members replaced on Current() take effect at the next
// call.
BoardOutlets& Out() {
    return BoardOutlets::Current();
}

void ShowWindow(BoardWindow window) {
    if (Out().showWindow)
        Out().showWindow(window);
}

// Outlets may be unset, and calling an empty std::function throws, hence the check here and in the
// helpers around it.
void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

template <class F, class... Args>
void Raise(const F& callback, Args... args) {
    if (callback)
        callback(args...);
}

}  // namespace

// The order matters: SetMap at the end places tiles with the sizes from InitCanvas, takes them
// from the pool and writes into the initialised model.
void GameMainContent::Init() {
    _data = GameDataManager::Instance();
    InitCanvas();
    _pool = Out().pool ? Out().pool() : nullptr;
    if (!_pool)
        Debug::LogError("GameMainContent: no tile pool in the scene");
    if (touch) {
        touch->Init(_data->viewConfig);
        TouchEvent touchEvent;
        touchEvent.Press = [this](UiIndex idx) { Press(idx); };
        touchEvent.Click = [this](UiIndex idx) { Click(idx); };
        touchEvent.Leave = [this](UiIndex idx) { Leave(idx); };
        touch->InitEvent(std::move(touchEvent));
    }
    // Set before SetMap, which overwrites it only when it draws a fresh board.
    _highestId = _data->gameConfig.HighestId();
    maxX = NumberMap::MaxX;
    maxY = NumberMap::MaxY;
    _numberMap.Init();
    SetMap();
}

// Copies the layout from the view config onto the rectangles and keeps the tile and box sizes for
// CellPosition. It fetches the data itself if needed, so it also works before Init has run.
void GameMainContent::InitCanvas() {
    if (!_data)
        _data = GameDataManager::Instance();
    const ViewConfig& view = _data->viewConfig;
    if (rect) {
        rect->set_anchoredPosition(view.gameBoxOffset);
        rect->set_sizeDelta(view.gameContentSize);
    }
    if (bgImg)
        bgImg->transform()->set_sizeDelta(view.gameBoxBgSize);
    if (box)
        box->transform()->set_sizeDelta(view.gameBoxSize);
    if (touch && touch->touchZone)
        touch->touchZone->transform()->set_sizeDelta(view.gameBoxBgSize);
    _numberSize = view.numberSize;
    _boxSize = view.gameBoxSize;
}

// Centre of a cell relative to the box's centre. With 200-unit tiles in a 1000-unit box, column 0
// gives 0 - 400 = -400 and column 4 gives 800 - 400 = 400. Row 5 is not a cell but gives 600, one
// tile above the top row, where new tiles start their fall.
Vector2 GameMainContent::CellPosition(int x, int y) const {
    const float s = _numberSize.x;
    return {x * s - (_boxSize.x - s) / 2, y * s - (_boxSize.y - _numberSize.y) / 2};
}

// Null for an empty cell as well as for a tile that is not a NumberItem, because dynamic_cast
// passes null through.
NumberItem* GameMainContent::TileAt(int cell) const {
    return dynamic_cast<NumberItem*>(_numberMap.tile(cell));
}

// Gives null without a pool or when the pool yields nothing; callers must check before using the
// tile.
NumberItem* GameMainContent::TakeTile() {
    if (!_pool)
        return nullptr;
    auto* tile = _pool->DeItem<NumberItem>(PoolItemType::NumberItem);
    if (!tile)
        return nullptr;
    // A pooled tile may have been hidden mid-flip or while selected.
    tile->HintAnim(false);
    tile->Select(false);
    return tile;
}

// A null or foreign tile is ignored, so lists from the model can be passed through unchecked.
void GameMainContent::ReturnTile(BoardTile* tile) {
    if (auto* item = dynamic_cast<NumberItem*>(tile); item && _pool)
        _pool->EnItem(item);
}

// Chooses the ids in order of preference: a map still pending in the progress commit, then the
// save file, then a fresh random board. A game marked as new skips both saved sources.
void GameMainContent::SetMap() {
    GameStatusConfig& config = _data->gameConfig;
    BoardTypes ids{};
    bool fresh = config.IsNewGamePlay();
    if (!fresh) {
        // A board whose save failed (even at start-up) waits in the progress commit with
        // the price already paid for it.
        const std::optional<std::vector<int>> pending =
            ProgressCommit::PendingMap(GameDataManager::CommitPath());
        if (!pending || !BoardRules::FromSavedMap(*pending, ids)) {
            if (std::optional<BoardTypes> saved = _numberMap.LoadMap())
                ids = *saved;
            else
                fresh = true;  // logged by the model; the unusable file was kept aside
        }
    }
    if (fresh) {
        ids = _numberMap.RandomList(4);
        // The fresh board holds ids 1 to 3, so 3 is its highest.
        config.set_HighestId(3);
        // The run's highest follows the fresh board; an older, higher one would announce a
        // "new" number on the first merge.
        _highestId = config.HighestId();
        Save();
    }
    // Old tiles go back before new ones are taken, so the pool can hand the same objects out
    // again.
    for (BoardTile* old : _numberMap.ClearAll())
        ReturnTile(old);
    NumberMap::Tiles tiles{};
    for (int cell = 0; cell < kBoardCells; ++cell) {
        NumberItem* tile = TakeTile();
        if (!tile)
            break;
        const int id = ids[static_cast<size_t>(cell)];
        tile->index = UiIndex(cell, id);
        tile->rect->set_anchoredPosition(CellPosition(tile->index.x, tile->index.y));
        tile->SetStatus(true);
        tile->SetType(id);
        tiles[static_cast<size_t>(cell)] = tile;
    }
    _numberMap.Replace(tiles, ids);
    // From here on a later SetMap restores the saved board instead of drawing a new one.
    config.set_IsNewGamePlay(false);
}

void GameMainContent::ShowMap() {
    // A revive shows the board while its shuffle is still playing; the shuffle's end
    // turns touch on.
    if (!busy())
        SetTouchStatus(true);
    if (!_data->gameConfig.IsNewPlayer())
        return;
    BoardTile* hint = _numberMap.CheckMergeHint();
    if (!hint)
        return;  // nothing to point at: the guide waits for a board with a merge
    // The window is opened before it is handed the tile to point at.
    ShowWindow(BoardWindow::NoviceGuide);
    if (Out().guideTile)
        Out().guideTile(hint->index, CellPosition(hint->index.x, hint->index.y));
}

// Ends the run: prop, score, level, experience and highest number are reset, the panel is
// refreshed, and the tiles return to the pool.
void GameMainContent::ClearMap() {
    ClearProp();
    GameStatusConfig& config = _data->gameConfig;
    config.SetScore(0);
    config.set_Level(0);
    config.set_Experience(0);
    // Cleared together with the stored value; a leftover higher one would be written back and
    // announced by the next UpdateHighest.
    _highestId = 0;
    config.set_HighestId(0);
    Call(Out().showGamePanel);
    for (BoardTile* tile : _numberMap.ClearAll())
        ReturnTile(tile);
    Save();
}

void GameMainContent::Press(UiIndex idx) {
    _numberMap.Press(idx);
}

void GameMainContent::Leave(UiIndex idx) {
    _numberMap.Leave(idx);
}

// An armed prop decides what a tap means: the hammer acts at once, a replacement only selects the
// tile, and with no prop the tap tries to merge.
void GameMainContent::Click(UiIndex idx) {
    if (busy())
        return;  // one action at a time (the guide and autoplay tap directly)
    if (propType == PropType::PopOne) {
        SetTouchStatus(false);
        PopOne(idx);
        return;
    }
    if (propType == PropType::Change) {
        ReadyToReplace(idx);
        return;
    }
    BoardTile* tile = _numberMap.tile(idx.ToNumber());
    if (!tile)
        return;
    BoardTile* const chips[] = {tile};
    // Without a group the pressed tile just springs back and touch stays on.
    if (std::optional<std::vector<int>> group = _numberMap.CheckMerge(chips))
        Merge(*group, 0, 0);
    else
        _numberMap.Leave(idx);
}

// Switches the board's touch zone and tells the panel, so tiles and prop buttons go on and off
// together.
void GameMainContent::SetTouchStatus(bool isOn) {
    if (touch)
        touch->_allowTouch = isOn;
    Raise(_event.SetPropClickStatus, isOn);
}

// Runs an action's sequence and counts it as running until it completes. The count drops before
// `done` is called, so `done` already sees this action as finished.
void GameMainContent::Play(const std::shared_ptr<Sequence>& sq, std::function<void()> done) {
    ++_running;
    sq->SetLink(gameObject());  // dies with the board, never calls into a dead one
    sq->OnComplete([this, done = std::move(done)] {
        --_running;
        done();
    });
    sq->Play();
}

// Adds the new tiles to a running action's sequence, column by column and bottom-up, with one
// random draw per tile. Gravity must already have run in the model, because `empty` counts the
// free cells above the settled tiles.
void GameMainContent::Refill(Sequence& sq, const ColumnCounts& empty, int savedHighestId, float at,
                             float seconds) {
    for (int x = 0; x < NumberMap::MaxX; ++x) {
        for (int k = 0; k < empty[static_cast<size_t>(x)]; ++k) {
            NumberItem* tile = TakeTile();
            if (!tile)
                return;
            // Drawn from the highest id saved before this action: with 12 the new tile is 4, 5 or
            // 6.
            tile->SetType(BoardRules::SpawnId(savedHighestId, Random::Shared()));
            // AddItem gives the tile its cell, so the fall's end point below can only be read
            // after it.
            _numberMap.AddItem(x, tile);
            // Tiles of one column share this starting point and fall different distances in the
            // same time.
            tile->rect->set_anchoredPosition(CellPosition(x, maxY));
            sq.Insert(at, tile->Move(CellPosition(tile->index.x, tile->index.y), seconds, true));
        }
    }
}

// Collapses a group into its first tile, the tapped one, which takes the next id. The model is
// settled before anything moves; tiles swallowed by the merge live on only in the local list until
// their slide ends.
void GameMainContent::Merge(const std::vector<int>& ids, int /*plies*/, int /*prop*/) {
    SetTouchStatus(false);
    std::vector<NumberItem*> tiles;
    for (BoardTile* tile : _numberMap.Merge(ids))
        tiles.push_back(dynamic_cast<NumberItem*>(tile));
    // These early exits come before BeginAction, so no write is held without a sequence end to
    // commit it.
    if (tiles.size() < 2 || std::find(tiles.begin(), tiles.end(), nullptr) != tiles.end()) {
        SetTouchStatus(true);
        return;
    }
    NumberItem* first = tiles.front();
    const int count = static_cast<int>(tiles.size());
    const int newId = first->id() + 1;
    if (newId > kHighestNumberId) {
        SetTouchStatus(true);  // never offered by the model; keep the board usable
        return;
    }
    // Score, experience and highest number change at different moments of the animation; holding
    // the writes keeps them together until the commit at the end.
    BeginAction();
    if (_highestId < newId)
        _highestId = newId;
    // Read while the stored highest is still the old one, as UpdateHighest raises it only at the
    // end. If this merge creates the first 10, the refill still draws from 1 to 3 rather than 2 to
    // 4.
    const int savedHighestId = _data->gameConfig.HighestId();

    _numberMap.MergeDelete(ids);
    std::vector<BoardTile*> moved;
    // Cells are re-numbered for the fall here; `moved` receives the tiles that drop, and the
    // result says how many new ones each column needs.
    const ColumnCounts empty = _numberMap.CheckPosUpdate(moved);
    _numberMap.UpdatePos();
    if (Out().playSound)
        Out().playSound(BoardSound::Merge);

    const float t = mergeAnimTime;
    const float d = downAnimTime;
    auto sq = DOTween::Sequence();
    sq->Pause();
    // Drawn last among its siblings, so the others slide in underneath it.
    first->rect->SetAsLastSibling();
    first->Merge(0.2f, Ease::InOutSine);
    // The chain folds from its far end, each tile moving to the cell it was reached from. With
    // four tiles, tile 3 slides from 0 to t, tile 2 from t to 2t and tile 1 from 2t to 3t, each
    // returning to the pool as its slide ends; the new number appears at 4t.
    for (int k = 1; k < count; ++k) {
        NumberItem* tile = tiles[static_cast<size_t>(k)];
        sq->Insert(t * static_cast<float>(count - 1 - k),
                   tile->Move(CellPosition(tile->target.x, tile->target.y), t, false));
        sq->InsertCallback(t * static_cast<float>(count - k), [this, tile] { ReturnTile(tile); });
    }
    const float landing = t * static_cast<float>(count);
    sq->InsertCallback(landing, [this, first, newId, count] {
        first->SetType(newId);
        // Three tiles of id 4 become one of id 5 and give 5 * 3 = 15 points, and the same
        // experience.
        AddScore(newId * count);
        AddExp(newId * count);
        // From the tile's upper half, so it leaves the new number readable.
        // Above the tile's top edge, clear of its number.
        ShowCount(first->rect->anchoredPosition() + Vector2(0, _numberSize.y * 0.6f), count);
    });
    for (BoardTile* fallen : moved) {
        auto* tile = dynamic_cast<NumberItem*>(fallen);
        if (tile)
            sq->Insert(landing, tile->Move(CellPosition(tile->index.x, tile->index.y), d, false));
    }
    // Runs now, while the sequence is being built, so the new tiles leave the pool before the
    // merged ones have come back.
    Refill(*sq, empty, savedHighestId, landing, d);

    const int remaining = count - 1;  // the tile list without the tapped tile
    Play(sq, [this, remaining] {
        // No merge is left: only the progress is committed, not the board, and touch stays off
        // while the revive window is up.
        if (CheckGameOver()) {
            ShowWindow(BoardWindow::Revive);
            SaveProgress();
            return;
        }
        // Before Save, so that a new highest number is part of the same commit as the board that
        // produced it.
        const bool newNumber = UpdateHighest();
        Save();
        SetTouchStatus(true);
        // That is a group of seven or more.
        if (remaining > 5 && Out().vibrate)
            Out().vibrate(45);
        Call(Out().showComment);
        // A new number has just opened its own window, so these two hooks wait for a merge without
        // one.
        if (!newNumber) {
            Call(Out().gameProcess);
            Call(Out().openRed);
        }
    });
}

// Shows the rising "xN" of a merge. It is decoration only: with no pool or no free item nothing
// appears and the merge goes on.
void GameMainContent::ShowCount(Vector2 pos, int count) {
    if (count < 2 || !_pool)
        return;
    auto* anim = _pool->DeItem<CountAnim>(PoolItemType::CountAnimItem, effects);
    if (!anim)
        return;
    anim->pool = _pool;
    anim->Show(pos, count);
}

// Called before an action changes gold, score or level. Each action that calls it ends its
// sequence in Save or SaveProgress.
void GameMainContent::BeginAction() {
    _data->gameConfig.HoldWrites();
}

// Commits the settings together with the model's ids, not with what the tiles show at that moment.
void GameMainContent::Save() {
    const BoardTypes& types = _numberMap.types();
    _data->CommitProgress(std::vector<int>(types.begin(), types.end()));
}

// Commits the settings alone; passing no map leaves the board out of the commit.
void GameMainContent::SaveProgress() {
    _data->CommitProgress(std::nullopt);
}

void GameMainContent::AddScore(int count) {
    GameStatusConfig& config = _data->gameConfig;
    Raise(_event.ScoreUpdate, config.AddScore(count));  // clamps at the int limit
}

// Returns the fill of the level bar. The level is read before the experience is added, so that a
// rise can be noticed.
float GameMainContent::AddExp(int count) {
    GameStatusConfig& config = _data->gameConfig;
    const int levelBefore = config.Level();
    const float fill = config.AddExperience(count);
    Raise(_event.LevelUpdate, config.Level(), fill);
    // An open window suppresses the level-up window, though the level itself still counts. An
    // unset windowOpen is taken as no window open.
    if (config.Level() > levelBefore && !(Out().windowOpen && Out().windowOpen()))
        ShowWindow(BoardWindow::LevelUp);
    return fill;
}

// Publishes a risen best score and a risen highest number; true only for the latter, which also
// opens its window.
bool GameMainContent::UpdateHighest() {
    GameStatusConfig& config = _data->gameConfig;
    if (_highestScore < config.Trophy()) {
        _highestScore = config.Trophy();
        Raise(_event.HighestScoreUpdate, _highestScore);
    }
    if (config.HighestId() < _highestId) {
        config.set_HighestId(_highestId);
        Raise(_event.NumberUpdate, _highestId);
        ShowWindow(BoardWindow::NewNumber);
        return true;
    }
    return false;
}

// Asks the model, so it gives a meaningful answer only once gravity and refill have been applied
// there.
bool GameMainContent::CheckGameOver() {
    return !_numberMap.CheckMergeAll().has_value();
}

// Arms a prop, or disarms with None. Random needs no target tile and therefore plays immediately.
void GameMainContent::SetPropStatus(PropType pType, bool isLook) {
    GameStatusConfig& config = _data->gameConfig;
    // Kept negative because addGold spends negative amounts: a price of 100 is stored as -100. It
    // is 0 when `isLook` is set, so the prop then costs nothing.
    _propPrice = pType == PropType::None || isLook ? 0 : -config.GetPropPrice(pType);
    propType = pType;
    Raise(_event.SetPropStatus, pType);
    switch (pType) {
        case PropType::Random:
            // Only the armed prop is cleared; the price stays for RandomPos, which spends it and
            // then disarms through None.
            propType = PropType::None;
            RandomPos();
            break;
        case PropType::None:
            _replaceId = -1;
            if (_selectItem) {
                _selectItem->Select(false);
                _selectItem = nullptr;
            }
            // Gold may have been spent since the last check.
            if (Out().checkPropVideo)
                Out().checkPropVideo(config.Gold());
            break;
        case PropType::PopOne:
        case PropType::Change:
            break;  // wait for the tap on a tile
    }
}

// Disarms without a charge. Unlike SetPropStatus(None) it also re-enables the prop buttons, and it
// does not re-check which props need a video.
void GameMainContent::ClearProp() {
    Raise(_event.SetPropClickStatus, true);
    Raise(_event.SetPropStatus, PropType::None);
    propType = PropType::None;
    _propPrice = 0;
    _replaceId = -1;
    if (_selectItem) {
        _selectItem->Select(false);
        _selectItem = nullptr;
    }
}

void GameMainContent::HidePop() {
    if (pop)
        pop->SetActive(false);
}

void GameMainContent::PopOne(UiIndex idx) {
    NumberItem* tile = TileAt(idx.ToNumber());
    if (!tile) {
        // Nothing was hit, so the prop is disarmed before any gold is spent.
        SetPropStatus(PropType::None, false);
        SetTouchStatus(true);
        return;
    }
    SetTouchStatus(false);
    BeginAction();
    // Must come before SetPropStatus(None), which sets the price back to 0.
    if (Out().addGold)
        Out().addGold(_propPrice);
    tile->Leave();
    // The model drops the tile now, while its object stays visible until the hammer strikes.
    _numberMap.DelIndex(idx.ToNumber());
    std::vector<BoardTile*> moved;
    const ColumnCounts empty = _numberMap.CheckPosUpdate(moved);
    _numberMap.UpdatePos();
    const int savedHighestId = _data->gameConfig.HighestId();

    const float t = mergeAnimTime;
    const float d = downAnimTime;
    auto sq = DOTween::Sequence();
    sq->Pause();
    const float strike =
        hammer ? hammer->Anim(*sq, tile->rect->anchoredPosition()) : HammerAnimItem::kStrikeSeconds;
    // Changes nothing; it only makes the sequence last at least until the strike, also when there
    // is no hammer to animate.
    sq->Insert(0.0f, DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, strike));
    sq->Insert(strike - t, tile->PopAnim(t / 2));
    sq->InsertCallback(strike, [this, tile] { ReturnTile(tile); });
    for (BoardTile* fallen : moved) {
        if (auto* item = dynamic_cast<NumberItem*>(fallen))
            sq->Insert(strike, item->Move(CellPosition(item->index.x, item->index.y), d, false));
    }
    Refill(*sq, empty, savedHighestId, strike, d);
    Play(sq, [this] {
        if (CheckGameOver())
            ShowWindow(BoardWindow::Revive);
        Save();
        SetPropStatus(PropType::None, false);
        SetTouchStatus(true);
    });
}

// First step of a replacement: marks the tapped tile and offers the choice of numbers. No gold is
// spent yet, and tapping another tile moves the selection.
void GameMainContent::ReadyToReplace(UiIndex idx) {
    if (_selectItem)
        _selectItem->Select(false);
    NumberItem* tile = TileAt(idx.ToNumber());
    if (!tile) {
        _selectItem = nullptr;
        return;
    }
    _selectItem = tile;
    _replaceId = tile->id();
    tile->Leave();
    tile->Select(true);
    Raise(_event.SetReplaceTarget, _replaceId, _data->gameConfig.RandomMaxValue());
}

// Second step of a replacement: every tile with the remembered id becomes `level`. An id outside 1
// to 25 is refused and the selection is kept for another choice.
void GameMainContent::Change(int level) {
    // Nothing chosen (or a second choice while the first one plays): nothing to do, and
    // touch is left as it is rather than switched off for good.
    if (_replaceId == -1)
        return;
    if (level < 1 || level > kHighestNumberId) {
        Debug::LogError("GameMainContent: no number id " + std::to_string(level) +
                        " to replace with");
        return;
    }
    SetTouchStatus(false);
    if (_selectItem)
        _selectItem->Select(false);
    const int replaceId = _replaceId;
    // Cleared at once, so a second call during the wait stops at the first check and cannot charge
    // again.
    _replaceId = -1;
    BeginAction();
    if (Out().addGold)
        Out().addGold(_propPrice);
    if (Out().playSound)
        Out().playSound(BoardSound::Change);
    _numberMap.ChangeAll(replaceId, level);
    auto sq = DOTween::Sequence();
    // The tiles play their own flips, so this sequence is just a timer that holds back the check
    // and the commit.
    sq->AppendInterval(kReplaceWaitSeconds);
    Play(sq, [this] {
        FinishNumberChange();
        Raise(_event.SetReplaceTarget, -1, -1);
    });
}

// Raises every tile below the lowest id new tiles may have. No prop price is charged here.
void GameMainContent::ChangeLittle() {
    SetTouchStatus(false);
    BeginAction();
    if (Out().playSound)
        Out().playSound(BoardSound::Change);
    _numberMap.ChangeAllLittle(_data->gameConfig.RandomMinValue());
    auto sq = DOTween::Sequence();
    sq->AppendInterval(kRaiseWaitSeconds);
    Play(sq, [this] { FinishNumberChange(); });
}

// Shared end of both replacements. A replacement can also separate the last equal neighbours, so
// the check for a remaining merge is needed here too.
void GameMainContent::FinishNumberChange() {
    HidePop();
    SetPropStatus(PropType::None, false);
    if (CheckGameOver()) {
        ShowWindow(BoardWindow::Revive);
        SaveProgress();
    } else {
        Save();
        SetTouchStatus(true);
    }
}

// Shuffles until the board has a merge or the tries run out, then forces one if it can.
// CheckGameOver looks at the model, so the loop relies on RandomListPos storing each shuffle
// there; the forced swap changes only the returned copy.
BoardTypes GameMainContent::ShuffleForMerge() {
    BoardTypes shuffled = _numberMap.RandomListPos();
    for (int tries = 1; CheckGameOver() && tries < kMaxShuffleTries; ++tries)
        shuffled = _numberMap.RandomListPos();
    if (BoardRules::HasMerge(shuffled))
        return shuffled;
    // Luck ran out: put a second tile of some repeated id beside the first one. When every
    // mergeable id is unique no arrangement has a merge, and the shuffle stays as it is.
    for (int a = 0; a < kBoardCells; ++a) {
        const int id = shuffled[static_cast<size_t>(a)];
        // Two tiles of id 25 are no help, since that id no longer merges.
        if (!BoardRules::IsMergeableId(id))
            continue;
        for (int b = a + 1; b < kBoardCells; ++b) {
            if (shuffled[static_cast<size_t>(b)] != id)
                continue;
            // The right neighbour, or the left one in the last column, so both cells share a row:
            // cell 7 pairs with 8, cell 9 with 8. It cannot already be `b`, or the shuffle would
            // have had a merge.
            const int beside = a % kBoardColumns == kBoardColumns - 1 ? a - 1 : a + 1;
            std::swap(shuffled[static_cast<size_t>(beside)], shuffled[static_cast<size_t>(b)]);
            return shuffled;
        }
    }
    return shuffled;
}

// Replaces all tiles with a shuffled set that slides in from above. A board with no possible merge
// is still shown and committed before the game over is reported.
void GameMainContent::RandomPos() {
    SetTouchStatus(false);
    if (Out().vibrate)
        Out().vibrate(30);
    if (Out().playSound)
        Out().playSound(BoardSound::Random);
    BeginAction();
    if (Out().addGold)
        Out().addGold(_propPrice);
    // Taken before ClearAll, while the model still holds the ids to shuffle.
    const BoardTypes shuffled = ShuffleForMerge();
    for (BoardTile* tile : _numberMap.ClearAll())
        ReturnTile(tile);
    auto sq = DOTween::Sequence();
    sq->Pause();
    for (int x = 0; x < NumberMap::MaxX; ++x) {
        for (int i = 0; i < NumberMap::MaxY; ++i) {
            NumberItem* tile = TakeTile();
            if (!tile)
                break;
            // AddItem stacks each column from the bottom, so the i-th tile lands on row i and must
            // carry that cell's id: column 2, row 3 is cell 17.
            tile->SetType(shuffled[static_cast<size_t>(x + NumberMap::MaxX * i)]);
            _numberMap.AddItem(x, tile);
            tile->rect->set_anchoredPosition(CellPosition(x, maxY));
            sq->Insert(0.0f, tile->Move(CellPosition(tile->index.x, tile->index.y),
                                        kShuffleSlideSeconds, true));
        }
    }
    const bool playable = BoardRules::HasMerge(shuffled);
    Play(sq, [this, playable] {
        Save();
        HidePop();
        SetPropStatus(PropType::None, false);
        SetTouchStatus(true);
        // Last, so that the game over hook finds the board committed and the prop disarmed.
        if (!playable) {
            Debug::Log("GameMainContent: no arrangement of this board allows a merge");
            Call(Out().gameOver);
        }
    });
}

// The panel hears of the new background before the tiles on the board are told to take it.
void GameMainContent::SetBgId() {
    Raise(_event.NumberBgUpdate);
    _numberMap.SetBgId();
}

}  // namespace Number

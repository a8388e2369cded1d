// Where the board reaches out of itself: windows, the game panel, gold, sounds,
// vibration and the cash layer's progress hooks. The board scene calls only these, so the
// managers that answer them (GameManager, ViewManager, AudioManager) stay out of the tile
// and controller code, and tests can watch every outgoing call.
//
// Current() starts wired to the scene's managers (SceneDefaults()); a test replaces the
// members it wants to watch and calls Reset() afterwards.
#pragma once

#include <functional>

#include "Engine/Core/Vector.h"
#include "Number/Data/UiIndex.h"

namespace Number {

class ItemPool;

// The windows the board opens.
enum class BoardWindow { NoviceGuide, NewNumber, LevelUp, Revive };
// The sound effects the board plays.
enum class BoardSound { ButtonDown, ButtonUp, Merge, Random, Change, PopOne };

struct BoardOutlets {
    std::function<void(BoardWindow)> showWindow;
    // Any game window is open.
    std::function<bool()> windowOpen;
    // Shows the game panel again (refreshing its texts).
    std::function<void()> showGamePanel;
    // Hands the guide window the hinted tile (its cell and anchored position in the box).
    std::function<void(UiIndex, engine::Vector2)> guideTile;
    // Adds (or, negative, spends) gold; returns the new balance.
    std::function<int(int)> addGold;
    // The panel re-checks which props need a video for this balance.
    std::function<void(int)> checkPropVideo;
    std::function<void()> showComment;
    std::function<void()> gameProcess;
    std::function<void()> openRed;
    // No arrangement of the board allows a merge: the game is over.
    std::function<void()> gameOver;
    std::function<void(BoardSound)> playSound;
    std::function<void(int milliseconds)> vibrate;
    // The tile pool of the scene.
    std::function<ItemPool*()> pool;

    static BoardOutlets& Current();
    static BoardOutlets SceneDefaults();
    // Back to the scene's managers.
    static void Reset() { Current() = SceneDefaults(); }
};

const char* ToString(BoardWindow window);
const char* ToString(BoardSound sound);

}  // namespace Number

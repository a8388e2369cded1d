#include "Number/Game/BoardOutlets.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Number/Game/ItemPool.h"

namespace Number {

namespace {

void Missing(const std::string& what) {
    engine::Debug::LogWarning("Board: " + what + " has no receiver in this scene");
}

}  // namespace

BoardOutlets& BoardOutlets::Current() {
    static BoardOutlets outlets = SceneDefaults();
    return outlets;
}

BoardOutlets BoardOutlets::SceneDefaults() {
    BoardOutlets o;
    o.showWindow = [](BoardWindow w) { Missing(std::string("window ") + ToString(w)); };
    o.windowOpen = [] { return false; };
    o.showGamePanel = [] { Missing("the game panel"); };
    o.guideTile = [](UiIndex, engine::Vector2) { Missing("the guide"); };
    o.addGold = [](int) {
        Missing("gold");
        return 0;
    };
    o.checkPropVideo = [](int) {};
    o.showComment = [] {};
    o.gameProcess = [] {};
    o.openRed = [] {};
    o.gameOver = [] { Missing("game over"); };
    o.playSound = [](BoardSound) {};
    o.vibrate = [](int) {};
    o.pool = []() -> ItemPool* {
        engine::Scene* scene = engine::Scene::Active();
        return scene ? scene->FindObjectOfType<ItemPool>(true) : nullptr;
    };
    return o;
}

const char* ToString(BoardWindow window) {
    switch (window) {
        case BoardWindow::NoviceGuide:
            return "NoviceGuide";
        case BoardWindow::NewNumber:
            return "NewNumber";
        case BoardWindow::LevelUp:
            return "LevelUp";
        case BoardWindow::Revive:
            return "Revive";
    }
    return "?";
}

const char* ToString(BoardSound sound) {
    switch (sound) {
        case BoardSound::ButtonDown:
            return "buttonDown";
        case BoardSound::ButtonUp:
            return "buttonUp";
        case BoardSound::Merge:
            return "merge";
        case BoardSound::Random:
            return "random";
        case BoardSound::Change:
            return "change";
        case BoardSound::PopOne:
            return "popOne";
    }
    return "?";
}

}  // namespace Number

// The cash layer's part of the game screen, built in code: the balance row (cash, melon,
// partner coins) under the top bar, and the bottom row (the plain cash display, the slot
// progress with its spin button, the online-reward button) under the props; the default
// start point of the reward fly animations over the board. Also the pictures the fly
// animations load by name and the ledger's hooks into this screen (tips, flights, scratch
// timers).
//
//   CashPanes::Build(gamePanelRoot);   // the rows, hidden until the ledger is live
//   CashPanes::InstallLedgerScreen();  // RedEnvelopeManager::screen
#pragma once

namespace engine {
class GameObject;
}

namespace RedPacketCumulative {

class Cumulative;
class MelonPane;
class MoneyPane;
class MoneyPanel;
class RedAutoWindowCtl;
class ThirdCoinPane;
class TimeGold;

struct CashPaneSet {
    RedAutoWindowCtl* layer = nullptr;
    MoneyPane* money = nullptr;
    MelonPane* melon = nullptr;
    ThirdCoinPane* thirdCoin = nullptr;
    MoneyPanel* moneyPanel = nullptr;
    Cumulative* cumulative = nullptr;
    TimeGold* timeGold = nullptr;
};

class CashPanes {
  public:
    CashPanes() = delete;

    // Height of the balance row and its distance from the top, of the bottom row and its
    // centre's distance from the bottom (canvas units of the 1080 x 1920 reference).
    static constexpr float kTopRowFromTop = 190;
    static constexpr float kTopRowHeight = 70;
    static constexpr float kBottomRowFromBottom = 60;
    static constexpr float kBottomRowHeight = 100;

    // "Sprite/MoveMoney", "Sprite/MoveGold", "Sprite/MoveThird" and the panes' pictures.
    static void RegisterSprites();
    // "RedPanes" under `parent` (the game panel); see docs/automation.md for the paths.
    static CashPaneSet Build(engine::GameObject* parent);
    static void InstallLedgerScreen();
};

}  // namespace RedPacketCumulative

// Scratch cards: the erasable surface and its share, the card's reveal and claim, and the
// card list and card window against the local reward server, through taps and drags.
#include <gtest/gtest.h>

#include <cmath>

#include "CashGamesFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/PointerEventData.h"
#include "RedPacketCumulative/Melon/CGMassage/CGReceive.h"
#include "RedPacketCumulative/Melon/GCMessage/GCReceive.h"
#include "RedPacketCumulative/ScratchCard/EraseProgress.h"
#include "RedPacketCumulative/ScratchCard/ScratchCard.h"
#include "RedPacketCumulative/ScratchCard/ScratchCardArea.h"
#include "RedPacketCumulative/ScratchCard/ScratchCardManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchDoor.h"
#include "RedPacketCumulative/ScratchCard/ScratchGameWindow.h"
#include "RedPacketCumulative/ScratchCard/ScratchGameWindowCtrl.h"
#include "RedPacketCumulative/ScratchCard/ScratchGrid.h"
#include "RedPacketCumulative/ScratchCard/ScratchMask.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanel.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanelManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchWindow.h"
#include "RedPacketCumulative/ScratchCard/ScratchWindowCtrl.h"

namespace redpacket::test {
namespace {

using namespace RedPacketCumulative;
using engine::GameObject;
using engine::Vector2;

// Tests scratch cards from the inside out: the cell mask and percent rounding alone, then a card
// window on a ledger filled by hand, then the list and card windows against the local reward
// server. The window tests act through reported shares, direct touch calls or drags, and read back
// completions, claims and what is shown. The server tests start the server before opening the list
// and judge repeated taps and claims by the number of requests sent.
TEST(ScratchMaskTest, ShareIsIncrementalAndExactlyOneOnlyWhenAllIsErased) {
    ScratchMask mask;
    mask.Resize(600, 300, 6);
    ASSERT_EQ(mask.cellCount(), 100 * 50);
    // Stamp returns how many cells changed. Radius 30 is 5 cells of size 6, an area of about 78.5;
    // the tolerance of 12 allows for whole cells along the rim.
    const int first = mask.Stamp({300, 150}, 30);
    EXPECT_NEAR(first, 3.14159 * 25, 12);  // a disc of radius 5 cells
    EXPECT_EQ(mask.Stamp({300, 150}, 30), 0) << "erased cells are not counted twice";
    EXPECT_EQ(mask.Stamp({300, 150}, 30, false), first);
    EXPECT_EQ(mask.erasedCount(), 0);

    // A stroke leaves no gap between its stamps; one uncovered cell keeps the share below 1.
    mask.Stroke({0, 150}, {600, 150}, 30);
    // y 150 falls in row 25 and the stroke runs from column 0 to 99, so both ends and the middle
    // are gone. Row 0 is far beyond the radius of 30.
    EXPECT_TRUE(mask.IsErased(50, 25) && mask.IsErased(0, 25) && mask.IsErased(99, 25));
    EXPECT_FALSE(mask.IsErased(50, 0));
    mask.FillAll(true);
    EXPECT_EQ(mask.ErasedShare(), 1.0f);
    // (3, 3) is the middle of the first cell and radius 2 stays inside it, so one cell of 5000
    // comes back: 4999 / 5000 = 0.9998, between the two bounds.
    mask.Stamp({3, 3}, 2, false);
    EXPECT_LT(mask.ErasedShare(), 1.0f);
    EXPECT_GT(mask.ErasedShare(), 0.999f);
    // Stamps outside the surface change nothing.
    EXPECT_EQ(mask.Stamp({-500, -500}, 30), 0);
}

TEST(ScratchPanelTest, PercentRoundsToNearestWithHalvesToEven) {
    struct Case {
        float share;
        int percent;
    };
    // 0.015 is 1.5 percent and goes up to 2, while 0.025 is 2.5 and goes down to 2. Around 80,
    // where the card is revealed, 0.795 and 0.805 both count as 80.
    for (const Case& c : {Case{0.005f, 0}, Case{0.79f, 79}, Case{0.8f, 80}, Case{0.015f, 2},
                          Case{0.025f, 2}, Case{0.795f, 80}, Case{0.805f, 80}, Case{1.0f, 100}}) {
        EXPECT_EQ(ScratchPanel::RoundedPercent(c.share), c.percent) << c.share;
    }
}

class ScratchCardTest : public CashGamesFixture {
  protected:
    // The card window open on a card of group 1 that pays cash, without a server.
    ScratchPanel* OpenCard(std::vector<int> goods = {4, 1, 4, 5, 4, 6, 7, 8, 9}) {
        ledger = RedEnvelopeManager::Instance();
        ledger->scratchInfoPage = {ScratchInfoTemplate{1, 5, 600, 5, 1, 5, 4}};
        // Good 4 stands at three of the nine places, which makes the default card a winning one;
        // 0.5 is the amount the prize text shows later.
        ledger->scratchParams = ScratchParams{1, std::move(goods), 1, 0.5f, 4};
        closeShown.clear();
        completions = 0;
        // The callbacks capture this, so both subscriptions must end before the fixture does.
        // Tests that close a card release them early and the destructor releases the same handles
        // again, so a second Release has to be tolerated.
        closeListener = RedEnvelopeManager::controlCloseHandler.Subscribe(
            frameworks::Callback<bool>([this](bool show) { closeShown.push_back(show); }));
        completeListener = RedEnvelopeManager::scratchCompleteHandler.Subscribe(
            frameworks::Callback<>([this] { ++completions; }));
        window = manager->OpenUI<ScratchGameWindow>();
        Seconds(0.6);  // the card flies in
        return window->_panel;
    }
    // Both handles are used without a null check, so a test on this fixture has to call OpenCard.
    ~ScratchCardTest() override {
        closeListener->Release();
        completeListener->Release();
    }
    ScratchCard* Surface(ScratchPanel* panel) {
        return panel->scratchArea->GetComponentInChildren<ScratchCard>();
    }
    static engine::PointerEventData Finger(int id, Vector2 at) {
        engine::PointerEventData data;
        data.pointerId = id;
        data.position = at;
        return data;
    }

    std::shared_ptr<ScratchGameWindow> window;
    std::vector<bool> closeShown;
    int completions = 0;
    std::shared_ptr<kozu::uiframework::IRelease> closeListener, completeListener;
};

TEST_F(ScratchCardTest, ProgressTableDecidesCloseButtonAndReveal) {
    struct Case {
        float share;
        bool closeStays;
        bool revealed;
    };
    // 0.005 rounds to 0 percent and leaves the close button, 0.79 hides it without revealing, and
    // 0.8 reaches the reveal.
    for (const Case& c :
         {Case{0.005f, true, false}, Case{0.79f, false, false}, Case{0.8f, false, true}}) {
        ScratchPanel* panel = OpenCard();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(window->ctrl->closeBtn->gameObject()->activeSelf());
        auto* progress = panel->scratchArea->GetComponentInChildren<EraseProgress>();
        // The share is reported without a stamp on the mask, so a mask found fully erased
        // afterwards was cleared by the reveal itself.
        progress->Report(c.share, true);
        EXPECT_EQ(window->ctrl->closeBtn->gameObject()->activeSelf(), c.closeStays) << c.share;
        EXPECT_EQ(completions, c.revealed ? 1 : 0) << c.share;
        EXPECT_EQ(Surface(panel)->mask().ErasedShare() == 1.0f, c.revealed) << c.share;
        EXPECT_EQ(panel->endFlag->activeSelf(), c.revealed) << c.share;
        manager->CloseUI<ScratchGameWindow>();
        // Released before the next OpenCard subscribes again, so that an old listener does not
        // count the next card's completion too.
        closeListener->Release();
        completeListener->Release();
        Frames(1);
    }
}

TEST_F(ScratchCardTest, DraggingThroughThePointerPipelineErasesThePath) {
    ScratchPanel* panel = OpenCard();
    ScratchCard* surface = Surface(panel);
    const auto corners = surface->transform()->GetWorldCorners();
    const float y = (corners[0].y + corners[2].y) / 2;
    Drag({{corners[0].x + 40, y}, {corners[0].x + 200, y}, {corners[0].x + 400, y}});
    const ScratchMask& mask = surface->mask();
    const int row = mask.rows() / 2;
    EXPECT_TRUE(mask.IsErased(10, row));
    // A point 300 from the left edge lies between the drag's ends at 40 and 400, so its column is
    // erased; the last column and row 0 are out of reach.
    EXPECT_TRUE(mask.IsErased(static_cast<int>(300 / mask.cellSize() / 1.0f), row));
    EXPECT_FALSE(mask.IsErased(mask.columns() - 1, row));
    EXPECT_FALSE(mask.IsErased(10, 0));
    EXPECT_GT(mask.ErasedShare(), 0.0f);
    EXPECT_LT(mask.ErasedShare(), 0.8f);
    EXPECT_FALSE(window->ctrl->closeBtn->gameObject()->activeSelf())
        << "scratching hides the close button";
    EXPECT_EQ(surface->activeTouches(), 0);
}

TEST_F(ScratchCardTest, TheDocumentedScriptDragScratchesACardToTheEnd) {
    // docs/automation.md's strokes at 540 x 960 (y down), doubled for this 1080 x 1920 screen.
    ScratchPanel* panel = OpenCard();
    // Doubles the point and turns y over: (95, 370) becomes (190, 1180).
    auto at = [](float x, float y) { return Vector2{2 * x, 1920 - 2 * y}; };
    std::vector<Vector2> path;
    bool leftToRight = true;
    // Rows run alternately left to right and right to left, so each ends directly above the start
    // of the next and one press can cover the whole card.
    for (float y : {370.f, 410.f, 450.f, 490.f, 530.f, 570.f, 610.f, 650.f, 690.f, 715.f}) {
        path.push_back(at(leftToRight ? 95 : 445, y));
        path.push_back(at(leftToRight ? 445 : 95, y));
        leftToRight = !leftToRight;
    }
    Drag(path);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(panel->claimed());
    EXPECT_TRUE(panel->endFlag->activeSelf());
}

TEST_F(ScratchCardTest, TenFingersAtMostAndOneCompletionWhateverTheFingersDo) {
    ScratchPanel* panel = OpenCard();
    ScratchCard* surface = Surface(panel);
    const auto corners = surface->transform()->GetWorldCorners();
    const float left = corners[0].x, bottom = corners[0].y;
    const float width = corners[2].x - left, height = corners[2].y - bottom;
    // Ids 0 to 10 make eleven presses, one more than the surface accepts, so the count has to stop
    // at the limit.
    for (int id = 0; id < 11; ++id) {
        auto down = Finger(id, {left + 20, bottom + 20 + static_cast<float>(id) * 60});
        surface->OnPointerDown(down);
    }
    EXPECT_EQ(surface->activeTouches(), ScratchCard::kMaxTouches);
    // Lifting one finger ends its trail only.
    auto up = Finger(3, {left + 20, bottom + 200});
    surface->OnPointerUp(up);
    EXPECT_EQ(surface->activeTouches(), ScratchCard::kMaxTouches - 1);
    // Every finger sweeps across; the card completes once and the surface lets go.
    for (int step = 1; step <= 20 && completions == 0; ++step) {
        // The ten heights run from the bottom edge (0 / 9) to the top edge (9 / 9). This inner
        // loop goes on after the card completes, so the remaining moves also test that it
        // completes once.
        for (int id = 0; id < 10; ++id) {
            auto move = Finger(id, {left + width * static_cast<float>(step) / 20,
                                    bottom + height * static_cast<float>(id) / 9});
            surface->OnDrag(move);
        }
    }
    EXPECT_EQ(completions, 1);
    // The sweeping fingers were never lifted, so the surface itself has to drop their trails on
    // completion.
    EXPECT_EQ(surface->activeTouches(), 0);
    for (int id = 0; id < 10; ++id) {
        auto again = Finger(id, {left + 10, bottom + 10});
        surface->OnPointerDown(again);
        surface->OnDrag(again);
    }
    // Called by hand as if erasing had ended again; the claim already made must keep a second
    // completion from going out.
    panel->onEraseComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(panel->claimed());
}

TEST_F(ScratchCardTest, WinningCellsAreHighlightedAndANoWinShowsNoMatch) {
    ScratchPanel* panel = OpenCard();
    // Called directly in place of scratching, so the highlights and the prize read next do not
    // depend on how strokes fall.
    panel->scratchArea->GetComponent<ScratchCardManager>()->RestoreScratchCard();
    auto* area = panel->scratchArea->GetComponentInChildren<ScratchCardArea>();
    int highlighted = 0;
    for (ScratchGrid* cell : area->grids)
        highlighted += cell->bg->color().a > 0 ? 1 : 0;
    EXPECT_EQ(highlighted, 3);
    EXPECT_TRUE(panel->endGoodsImg->gameObject()->activeSelf());
    EXPECT_EQ(panel->bonusNumText->text(), "0.5");

    manager->CloseUI<ScratchGameWindow>();
    closeListener->Release();
    completeListener->Release();
    Frames(1);
    // The goods still hold three 4s, so the no-win result comes from these two fields and not from
    // the grid.
    ledger->scratchParams.cardType = 0;
    ledger->scratchParams.bonusType = 0;
    // Opened without OpenCard, which would write the winning params back.
    window = manager->OpenUI<ScratchGameWindow>();
    Seconds(0.6);
    window->_panel->scratchArea->GetComponent<ScratchCardManager>()->RestoreScratchCard();
    EXPECT_EQ(window->_panel->bonusNumText->text(), "No match");
    EXPECT_FALSE(window->_panel->endGoodsImg->gameObject()->activeSelf());
    EXPECT_FALSE(window->_panel->endBonusImg->gameObject()->activeSelf());
}

// Against the local reward server -------------------------------------------------------

class ScratchServerTest : public CashGamesFixture {
  protected:
    // The list window must already be open, since its controller is read without a check. Returns
    // null when no door has the group.
    ScratchDoor* Door(int groupId) {
        auto list = manager->GetUI<ScratchWindow>();
        for (ScratchDoor* door : dynamic_cast<ScratchWindowCtrl*>(list->CtrlBase())->doors) {
            if (door->groupId == groupId)
                return door;
        }
        return nullptr;
    }
    // Scratches the shown card to the end with drags across its surface.
    void ScratchToTheEnd() {
        auto game = manager->GetUI<ScratchGameWindow>();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(game);
        ScratchCard* surface = game->_panel->scratchArea->GetComponentInChildren<ScratchCard>();
        const auto c = surface->transform()->GetWorldCorners();
        // Strokes climb 60 at a time from just above the lower edge and stop once the claim is
        // made.
        for (float y = c[0].y + 10; y < c[2].y && !game->_panel->claimed(); y += 60)
            Drag({{c[0].x + 5, y}, {(c[0].x + c[2].x) / 2, y}, {c[2].x - 5, y}});
    }
};

TEST_F(ScratchServerTest, EachCardIsClaimedOnceAndTheNextIsDealtWhileFreeCardsLast) {
    StartServer();
    const float moneyBefore = ledger->PlayerMoney();
    manager->Open("ScratchWindow");
    Frames(2);
    // Group 3 has three free cards.
    ScratchDoor* door = Door(3);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->cards(), 3);
    Click(DrawnCentre(door->door->gameObject()));
    Click(DrawnCentre(door->door->gameObject()));  // a double tap asks for one card
    ASSERT_TRUE(TickUntil([this] { return manager->GetUI<ScratchGameWindow>() != nullptr; }));
    Seconds(0.6);
    EXPECT_EQ(Sent("d/scratch_card"), 1);

    for (int card = 1; card <= 3; ++card) {
        SCOPED_TRACE(card);
        ScratchToTheEnd();
        // Taps on the finished card and a second complete broadcast claim nothing more.
        auto game = manager->GetUI<ScratchGameWindow>();
        game->_panel->onEraseComplete();
        RedEnvelopeManager::scratchCompleteHandler.BroadCastEvent();
        ASSERT_TRUE(TickUntil([&] { return Sent("d/receive") == card; }));
        // The prize flies, then the next card is asked for while free cards last.
        ASSERT_TRUE(TickUntil([&] {
            return card < 3 ? Sent("d/scratch_card") == card + 1 : !OpenedStandIns().empty();
        }));
        // Gives a surplus claim time to go out before the count is read again.
        Seconds(1);
        EXPECT_EQ(Sent("d/receive"), card);
    }
    EXPECT_EQ(Sent("d/scratch_card"), 3) << "no card is dealt once the free cards are gone";
    EXPECT_EQ(OpenedStandIns(), std::vector<std::string>{"WatchAdWindow"});
    EXPECT_GE(ledger->PlayerMoney(), moneyBefore);
    EXPECT_EQ(door->cards(), 0);
    EXPECT_FALSE(door->countText->gameObject()->activeSelf());
    EXPECT_TRUE(door->counting()) << "the used group counts down to its restore";
}

TEST_F(ScratchServerTest, ADoorCountdownReachingZeroWakesTheServerOnceAndShowsItsTime) {
    StartServer();
    // Both lists are indexed by group id less one: group 4 has no free card and 2 seconds to wait.
    // They are set before the list opens, so its door starts from these values.
    ledger->scratchFreeCounts = {5, 5, 3, 0};
    ledger->scratchRestoreTimes = {0, 0, 0, 2};
    manager->Open("ScratchWindow");
    Frames(2);
    ScratchDoor* door = Door(4);
    ASSERT_TRUE(door->counting());
    EXPECT_TRUE(door->timeText->gameObject()->activeSelf());
    EXPECT_EQ(door->timeText->text(), "00:00:02 +<color='red'>3</color>");
    EXPECT_FALSE(door->countText->gameObject()->activeSelf()) << "no free cards";
    Seconds(2.2);
    ASSERT_TRUE(TickUntil([&] { return Sent("d/wake_up") == 1; }));
    // A countdown that kept firing at zero would send another wake-up within these two seconds.
    Seconds(2);
    EXPECT_EQ(Sent("d/wake_up"), 1);
    // The server's answer (this player's group 4 has full cards and no countdown).
    EXPECT_FALSE(door->counting());
    EXPECT_FALSE(door->timeText->gameObject()->activeSelf());
}

TEST_F(ScratchServerTest, TheServerRefusesAClaimForACardItDidNotDeal) {
    StartServer();
    const float money = ledger->PlayerMoney();
    const float coins = ledger->PlayerThirdCoin();
    bool failed = false;
    // This test has asked for no card, so the claim matches nothing dealt. A paid reply fails the
    // test, and the error action is what lets the wait end.
    std::make_shared<CGReceive>(4, 1, 0, 4)
        ->SendMessage(5000)
        .AddMessageEvent(TypedHandler<GCReceive>([](GCReceive&) { FAIL() << "paid"; }))
        .AddErrorAction([&failed] { failed = true; });
    ASSERT_TRUE(TickUntil([&] { return failed; }));
    Seconds(0.5);
    EXPECT_EQ(ledger->PlayerMoney(), money);
    EXPECT_EQ(ledger->PlayerThirdCoin(), coins);
}

TEST_F(ScratchServerTest, ArabicWindowsTakeTapsWhereTheirButtonsAreDrawn) {
    SetLanguage("ar_SA");
    StartServer();
    manager->Open("ScratchWindow");
    Frames(2);
    auto list = manager->GetUI<ScratchWindow>();
    auto* ctrl = dynamic_cast<ScratchWindowCtrl*>(list->CtrlBase());
    ASSERT_LT(ctrl->rect->transform()->localScale().x, 0) << "mirrored";
    // Group 1's door is drawn on the right in Arabic.
    ScratchDoor* first = Door(1);
    // 540 is the middle of the 1080 wide screen. The tap reaches the door only if hit testing
    // follows the negative x scale as drawing does.
    const Vector2 at = DrawnCentre(first->door->gameObject());
    EXPECT_GT(at.x, 540);
    Click(at);
    ASSERT_TRUE(TickUntil([this] { return manager->GetUI<ScratchGameWindow>() != nullptr; }));
    EXPECT_EQ(Sent("d/scratch_card"), 1);
    // Shows that the tap reached door 1 and not one that would lie there without mirroring.
    EXPECT_EQ(ledger->scratchParams.groupId, 1);
    Seconds(0.6);
    auto game = manager->GetUI<ScratchGameWindow>();
    const Vector2 close = DrawnCentre(game->ctrl->closeBtn->gameObject());
    EXPECT_LT(close.x, 540) << "the close button sits on the left when mirrored";
    Click(close);
    Seconds(0.6);
    EXPECT_FALSE(manager->GetUI<ScratchGameWindow>());
    const Vector2 listClose = DrawnCentre(ctrl->closeBtn->gameObject());
    EXPECT_LT(listClose.x, 540);
    Click(listClose);
    Frames(2);
    EXPECT_FALSE(manager->GetUI<ScratchWindow>());
}

}  // namespace
}  // namespace redpacket::test

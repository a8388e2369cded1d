// The lucky slots: the reels' stops and the hand-over to the prize window, for many seeds;
// the prize stays the server's whatever the reels show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CashGamesFixture.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Image.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindowCtrl.h"
#include "RedPacketCumulative/Slots/ScrollToDraw.h"

namespace redpacket::test {
namespace {

using namespace RedPacketCumulative;

// Sorting takes the random order away, so the check is on which entries come out and how often:
// four entries over two symbols give each twice, and five without a second argument give 0 to 4
// once each.
TEST(ScrollToDrawTest, ShufflesKeepTheirEntries) {
    engine::Random::InitState(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> k = ScrollToDraw::GetDisorderIndex(4, 2);
        std::sort(k.begin(), k.end());
        EXPECT_EQ(k, (std::vector<int>{0, 0, 1, 1})) << "two of each of cash and melon";
        std::vector<int> all = ScrollToDraw::GetDisorderIndex(5);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

class LuckySlotsTest : public CashGamesFixture {};

// Each seed is a full run, from setting the result to the prize window opening. Reels and windows
// are sampled once a frame, so the times found are exact only to a frame.
TEST_F(LuckySlotsTest, ReelsStopInTurnOnTheServersSymbolAndThePrizeWindowFollowsHalfASecondLater) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Seeds 1, 2 and 3 give icons 2, 3 and 1, so the 24 seeds try each icon eight times.
        const int icon = static_cast<int>(seed % 3) + 1;
        const int symbol = icon == 2 ? 1 : 0;  // melon for 2, cash for 1 and 3
        RedEnvelopeManager::Instance()->tempGcSlots.resultIconId = icon;
        // An entry left from the round before would end the frame loop below on its first frame.
        OpenedStandIns().clear();
        auto window = manager->OpenUI<LuckySlotsWindow>();
        ASSERT_TRUE(window->ctrl);
        const std::vector<ScrollToDraw*> reels = window->ctrl->scrolls;
        ASSERT_EQ(reels.size(), 3u);
        ASSERT_EQ(reels[0]->positions.size(), 5u);
        // The positions run from top to bottom evenly about 0, which is why the stopped symbol is
        // looked for at height 0.
        EXPECT_EQ(reels[0]->positions[0].y, 488);
        EXPECT_EQ(reels[0]->positions[4].y, -488);

        std::vector<int> stopOrder;
        // A time of -1 means that the reel has not stopped yet.
        std::vector<double> stopTime(3, -1);
        double receiveAt = -1;
        // Ends at the prize window or after 600 frames, ten seconds. On a timeout receiveAt stays
        // -1 and the check after the loop fails.
        for (int frame = 0; frame < 60 * 10 && receiveAt < 0; ++frame) {
            Frames(1);
            for (int r = 0; r < 3; ++r) {
                // The time is tested first, so a reel whose stop is recorded is not read again.
                // This matters because the window that holds the reels closes itself.
                if (stopTime[static_cast<size_t>(r)] < 0 &&
                    reels[static_cast<size_t>(r)]->isStopUpdatePos) {
                    stopTime[static_cast<size_t>(r)] = engine::Time::timeAsDouble();
                    stopOrder.push_back(r);
                    // The target stands in the middle showing the server's symbol.
                    ScrollToDraw* reel = reels[static_cast<size_t>(r)];
                    EXPECT_NEAR(reel->imgArr[static_cast<size_t>(reel->targetIndex)]
                                    ->rectTransform()
                                    ->localPosition()
                                    .y,
                                0, 0.01);
                    EXPECT_EQ(reel->MiddleSymbol(), symbol);
                }
            }
            if (!OpenedStandIns().empty())
                receiveAt = engine::Time::timeAsDouble();
        }
        ASSERT_EQ(stopOrder.size(), 3u);
        ASSERT_GE(receiveAt, 0);
        const double third = *std::max_element(stopTime.begin(), stopTime.end());
        // Counted from the last reel to stop. One and a half frames, 0.025 s, are allowed because
        // both times are seen only at the end of a frame.
        EXPECT_NEAR(receiveAt - third, 0.5, 1.5 / 60);
        EXPECT_EQ(OpenedStandIns(), std::vector<std::string>{"ReceiveWindow"});
        EXPECT_FALSE(manager->GetUI<LuckySlotsWindow>()) << "the slots closed themselves";
        manager->CloseUI<ReceiveStandIn>();
        Frames(1);
    }
}

TEST_F(LuckySlotsTest, ThePrizeIsTheServersWhateverTheReelsShowed) {
    StartServer();
    // Merges until a spin is due, then the spin.
    while (RedEnvelopeManager::MergeCount() < RedEnvelopeManager::MaxMergeCount() ||
           RedEnvelopeManager::MaxMergeCount() == 0) {
        // Counted before sending, so that the wait below is for this one request. A maximum of 0
        // does not end the loop, so at least one request goes out before a spin can be due.
        const int before = Sent("d/game/process");
        ledger->SendGameProcessMsg();
        ASSERT_TRUE(TickUntil(
            [&] { return Sent("d/game/process") == before + 1 && Sent("d/game/process") > 0; }));
        // The wait above ends when the request is recorded, which may be before its answer is
        // handled; these frames run before the counts are tested again.
        Frames(3);
        // Stops a loop that would otherwise run for ever if the merge count never reached its
        // maximum.
        if (before > 200)
            FAIL() << "no spin became due";
    }
    ledger->SendSlotsMsg();
    ASSERT_TRUE(TickUntil([this] { return manager->GetUI<LuckySlotsWindow>() != nullptr; }));
    // A copy, taken while the reels still run: the balances already match the server's answer when
    // the window opens, and the copy is what they are compared with after the hand-over.
    const GCSlots result = ledger->tempGcSlots;
    const float money = ledger->PlayerMoney();
    const int melon = ledger->PlayerMelon();
    EXPECT_EQ(money, result.currentMoney);
    EXPECT_EQ(melon, result.currentGold);
    // Whatever the reels show, nothing of theirs reaches the balances.
    for (ScrollToDraw* reel : manager->GetUI<LuckySlotsWindow>()->ctrl->scrolls)
        reel->RandomSprite(result.resultIconId == 2 ? 0 : 1);
    // Waits up to 600 frames for the prize window, so that the checks below cover the whole spin,
    // including the reels' stops on the changed pictures.
    ASSERT_TRUE(TickUntil([] { return !OpenedStandIns().empty(); }, 60 * 10));
    EXPECT_EQ(ledger->PlayerMoney(), money);
    EXPECT_EQ(ledger->PlayerMelon(), melon);
    EXPECT_EQ(ledger->tempGcSlots.bonusNum, result.bonusNum);
}

}  // namespace
}  // namespace redpacket::test

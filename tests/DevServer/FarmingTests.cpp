// Farming: scripts that drive the paid paths as fast as they can for a simulated hour earn
// no more than the fastest honest player can (the figures of docs/devserver.md, per player
// and hour, US amounts), while an honest player at a normal pace is never refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

constexpr int64_t kSecondMs = 1000;
constexpr int64_t kMinuteMs = 60 * kSecondMs;
constexpr int64_t kHourMs = 60 * kMinuteMs;

// The honest maximum per player and hour with the default limits.
constexpr int kMaxSteps = 20 + kHourMs / 500;    // a burst, then two merges a second
constexpr int kMaxMelonPasses = kMaxSteps / 20;  // one per 20 counted merges
constexpr int kMaxSpins = 124;                   // the slot steps' merges add up to 7220
constexpr int64_t kMaxSlotMoneyMinor = 120 * 200;
constexpr int kMaxEnvelopes = 2 + kHourMs / (15 * kSecondMs);
constexpr int64_t kMaxEnvelopeMoneyMinor = 1000 + (kMaxEnvelopes - 1) * 200;
constexpr int kMaxRewardedMinutes = 61;  // online and offline together: the hour and the slack
// Cards per group: the first ones, one restore per countdown, and the day's video restores.
constexpr std::array<int, 4> kMaxScratchClaims = {5 + 6 * 5 + 25, 5 + 4 * 5 + 25, 3 + 2 * 3 + 9,
                                                  3 + 1 * 3 + 9};
constexpr int kMaxNewPlayersPerAddress = 2 * 10;  // the burst, then one every 6 minutes

int64_t Minor(const Json& number) {
    return std::llround(number.get<double>() * 100);
}

int64_t MinorFromText(const std::string& text) {
    return std::llround(std::stod(text) * 100);
}

const Json kOfflineClaim = {
    {"receiveType", 6}, {"scratchGroupId", 0}, {"onlineRewardTime", 0}, {"cardType", 0}};

Json OnlineClaim(int minutes) {
    return {
        {"receiveType", 5}, {"scratchGroupId", 0}, {"onlineRewardTime", minutes}, {"cardType", 0}};
}

struct Earnings {
    int steps = 0;
    int melonPasses = 0;
    int spins = 0;
    int envelopes = 0;
    std::array<int, 4> scratchClaims{};
    int newPlayers = 0;
    int64_t moneyMinor = 0;
    int64_t slotMoneyMinor = 0;
    int64_t envelopeMoneyMinor = 0;
    int64_t melon = 0;
    int64_t thirdMinor = 0;
    int64_t timeRewardThirdMinor = 0;  // online and offline
    int refusals = 0;                  // anything but a reply record
    std::string firstRefusal;

    void Note(const SealedReply& reply, const char* path) {
        if (reply.Ok())
            return;
        if (refusals++ == 0)
            firstRefusal =
                std::string(path) + ": " + std::to_string(reply.status) + " " + reply.text;
    }

    void Step(const SealedReply& reply, bool melonPass) {
        if (!reply.Ok())
            return;
        ++steps;
        if (melonPass) {
            ++melonPasses;
            melon += 20;
        }
    }
    void Spin(const SealedReply& reply) {
        if (!reply.Ok())
            return;
        ++spins;
        if (reply.json["resultIconId"] == 2) {
            melon += std::stoll(reply.json["bonusNum"].get<std::string>());
        } else {
            int64_t minor = MinorFromText(reply.json["bonusNum"]);
            slotMoneyMinor += minor;
            moneyMinor += minor;
        }
    }
    void Envelope(const SealedReply& reply) {
        if (!reply.Ok())
            return;
        ++envelopes;
        int64_t minor = MinorFromText(reply.json["redMoney"]);
        envelopeMoneyMinor += minor;
        moneyMinor += minor;
    }
    void Claim(const SealedReply& reply) {
        if (!reply.Ok())
            return;
        int receiveType = reply.json["receiveType"];
        int64_t minor = Minor(reply.json["bonusNum"]);
        if (receiveType == 4)
            ++scratchClaims[reply.json["scratchGroupId"].get<size_t>() - 1];
        if (receiveType != 4)
            timeRewardThirdMinor += minor;
        if (reply.json["bonusType"] == 1)
            moneyMinor += minor;
        if (reply.json["bonusType"] == 3)
            thirdMinor += minor;
    }
};

class FarmingTest : public DevServerFixture {
  protected:
    void SetUp() override {
        // The scripts reach the reward model with every request: only its pace and caps
        // stand in their way (the request rates are checked on their own below).
        limits_.messagesPerAddressPerMinute = 0;
        limits_.messagesPerPlayerPerMinute = 0;
        DevServerFixture::SetUp();
    }

    void ExpectWithinTheHonestMaximum(const Earnings& e) {
        EXPECT_LE(e.steps, kMaxSteps);
        EXPECT_LE(e.melonPasses, kMaxMelonPasses);
        EXPECT_LE(e.spins, kMaxSpins);
        EXPECT_LE(e.slotMoneyMinor, kMaxSlotMoneyMinor);
        EXPECT_LE(e.envelopes, kMaxEnvelopes);
        EXPECT_LE(e.envelopeMoneyMinor, kMaxEnvelopeMoneyMinor);
        EXPECT_LE(e.timeRewardThirdMinor, kMaxRewardedMinutes * 10 * 100);  // 10 a minute at most
        for (size_t g = 0; g < kMaxScratchClaims.size(); ++g)
            EXPECT_LE(e.scratchClaims[g], kMaxScratchClaims[g]) << "group " << g + 1;
    }
};

TEST_F(FarmingTest, AScriptOnEveryPaidPathEarnsNoMoreThanTheFastestHonestPlayer) {
    auto farmer = InProcessClient("farm-main");
    ASSERT_TRUE(farmer.Login().Ok());
    Earnings e;
    Earnings fresh;  // players made with a new device id each second
    const int64_t end = clock_ + kHourMs;
    // Merges four times a second (twice the puzzle's fastest pace), every other one a melon
    // pass; a spin and an envelope every second; everything else every five seconds.
    for (int tick = 1; clock_ < end; ++tick) {
        AdvanceMs(250);
        bool melonPass = tick % 2 == 1;
        e.Step(farmer.Send("/d/game/process", {{"operateType", melonPass ? 1 : 2}}), melonPass);
        if (tick % 4 != 0)
            continue;
        e.Spin(farmer.Send("/d/slot"));
        e.Envelope(farmer.Send("/d/red"));
        if (tick % 20 != 0)
            continue;
        int group = tick / 20 % 4 + 1;
        auto card = farmer.Send("/d/scratch_card", {{"scratchGroupId", group}});
        if (card.Ok()) {
            e.Claim(farmer.Send("/d/receive", {{"receiveType", 4},
                                               {"scratchGroupId", group},
                                               {"onlineRewardTime", 0},
                                               {"cardType", card.json["cardType"]}}));
        }
        farmer.Send("/d/watch_ad", {{"adType", 2}, {"scratchGroupId", group}});
        farmer.Send("/d/watch_ad", {{"adType", 1}, {"scratchGroupId", 0}});
        e.Claim(farmer.Send("/d/receive", OnlineClaim(1)));  // due 45 s after the last one
        farmer.Send("/d/wake_up");
        e.Claim(farmer.Send("/d/receive", kOfflineClaim));
        farmer.Send("/d/cash");

        auto newcomer = InProcessClient("farm-fresh-" + std::to_string(tick));
        auto login = newcomer.Login();
        if (login.Ok() && login.json["firstLogin"].get<bool>()) {
            ++fresh.newPlayers;
            fresh.Envelope(newcomer.Send("/d/red"));
        }
    }
    SCOPED_TRACE("steps " + std::to_string(e.steps) + ", spins " + std::to_string(e.spins) +
                 ", envelopes " + std::to_string(e.envelopes) + ", money " +
                 std::to_string(e.moneyMinor) + ", new players " +
                 std::to_string(fresh.newPlayers));
    ExpectWithinTheHonestMaximum(e);
    // The pace is the puzzle's, not slower: the script gets the whole honest allowance.
    EXPECT_GE(e.steps, kMaxSteps - 1);
    EXPECT_GE(e.envelopes, kMaxEnvelopes - 1);
    EXPECT_LE(fresh.newPlayers, kMaxNewPlayersPerAddress);
    EXPECT_LE(fresh.envelopeMoneyMinor, fresh.newPlayers * 1000);

    LedgerTotals totals = server_->Totals();
    EXPECT_EQ(totals.ledgerMoneyMinor + totals.withdrawnMoneyMinor,
              e.moneyMinor + fresh.moneyMinor);  // the script counted every credit
    EXPECT_EQ(totals.ledgerMoneyMinor, totals.balanceMoneyMinor);
}

// Away a minute, wake up, claim: the time away is paid as offline time and must not be paid
// again as online time.
TEST_F(FarmingTest, TimeIsPaidOnceAsOnlineOrOfflineTime) {
    auto farmer = InProcessClient("farm-time");
    ASSERT_TRUE(farmer.Login().Ok());
    Earnings e;
    const int64_t end = clock_ + kHourMs;
    while (clock_ < end) {
        AdvanceMs(61 * kSecondMs);
        farmer.Send("/d/wake_up");
        e.Claim(farmer.Send("/d/receive", kOfflineClaim));
        e.Claim(farmer.Send("/d/receive", OnlineClaim(1)));
        e.Claim(farmer.Send("/d/receive", OnlineClaim(2)));
    }
    EXPECT_LE(e.timeRewardThirdMinor, kMaxRewardedMinutes * 10 * 100);
    EXPECT_GT(e.timeRewardThirdMinor, 0);
}

// A player at a normal pace, as the game plays: a merge every one to three seconds (every
// 20th a melon pass), the spin when its merges are in, an envelope when one is offered
// (more than 15 s after the last was closed), the online reward every 120 s of play, a
// scratch card now and then, ten minutes away in the middle, through the default limits.
TEST_F(FarmingTest, AnHonestPlayerAtANormalPaceIsNeverRefused) {
    limits_ = ServerLimits{};  // the request rates too
    RestartServer();
    auto player = InProcessClient("honest", "198.51.100.20");
    Earnings e;
    auto send = [&](const char* path, const Json& fields = Json::object()) {
        SealedReply reply = player.Send(path, fields);
        e.Note(reply, path);
        return reply;
    };
    auto login = player.Login();
    ASSERT_TRUE(login.Ok()) << login.text;
    int progress = 0, needed = 10, merges = 0;
    int64_t envelopeClosedMs = -1, playedSinceOnlineMs = 0, nextCardMs = clock_;
    // Scratch cards of group 1 as the game knows them: free cards and video restores left.
    int freeCards = login.json["scratchesSurplusArray"][0];
    int videoRestores = login.json["scratchesRestoreAdSurplusArray"][0];
    bool away = false;
    const int64_t start = clock_, end = clock_ + kHourMs;
    while (clock_ < end) {
        int64_t pause = 1000 + (merges * 7919) % 2000;  // one to three seconds, varied
        AdvanceMs(pause);
        playedSinceOnlineMs += pause;
        if (!away && clock_ - start > 30 * kMinuteMs) {
            away = true;
            AdvanceMs(10 * kMinuteMs);
            EXPECT_TRUE(send("/d/wake_up").Ok());
            e.Claim(send("/d/receive", kOfflineClaim));
        }
        ++merges;
        bool melonPass = merges % 20 == 0;
        auto step = send("/d/game/process", {{"operateType", melonPass ? 1 : 2}});
        e.Step(step, melonPass);
        if (step.Ok())
            progress = step.json["slotConditionProgress"];
        if (progress >= needed) {
            auto spin = send("/d/slot");
            e.Spin(spin);
            if (spin.Ok()) {
                progress = 0;
                needed = std::min(10 + 5 * spin.json["totalSlotCount"].get<int>(), 60);
            }
        }
        if (envelopeClosedMs < 0 || clock_ - envelopeClosedMs > 15 * kSecondMs) {
            e.Envelope(send("/d/red"));
            AdvanceMs(2 * kSecondMs);  // the window closes
            envelopeClosedMs = clock_;
        }
        if (playedSinceOnlineMs >= 2 * kMinuteMs) {
            e.Claim(send("/d/receive", OnlineClaim(2)));
            playedSinceOnlineMs -= 2 * kMinuteMs;
        }
        if (clock_ >= nextCardMs) {
            nextCardMs = clock_ + 3 * kMinuteMs;
            if (freeCards == 0 && videoRestores > 0) {
                AdvanceMs(30 * kSecondMs);  // the video
                auto video = send("/d/watch_ad", {{"adType", 2}, {"scratchGroupId", 1}});
                if (video.Ok()) {
                    freeCards = video.json["scratchesSurplusArray"][0];
                    videoRestores = video.json["scratchesRestoreAdSurplusArray"][0];
                }
            }
            if (freeCards > 0) {
                auto card = send("/d/scratch_card", {{"scratchGroupId", 1}});
                AdvanceMs(5 * kSecondMs);  // scratching
                auto claim = send("/d/receive", {{"receiveType", 4},
                                                 {"scratchGroupId", 1},
                                                 {"onlineRewardTime", 0},
                                                 {"cardType", card.json.value("cardType", 0)}});
                e.Claim(claim);
                if (claim.Ok())
                    freeCards = claim.json["scratchesSurplusArray"][0];
            }
        }
    }
    EXPECT_EQ(e.refusals, 0) << e.firstRefusal;
    EXPECT_GT(e.spins, 10);
    EXPECT_GT(e.envelopes, 100);
    EXPECT_GT(e.melonPasses, 50);
    EXPECT_GT(e.timeRewardThirdMinor, 0);
    ExpectWithinTheHonestMaximum(e);
}

}  // namespace
}  // namespace devserver::testing

// The local reward server over real loopback HTTP with real sealing: players by device,
// every message's reply record, the reward rules, refusals that change nothing, restarts,
// the configuration document and stored reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "DevServerFixture.h"
#include "RedPacketCumulative/Network/MessageSeal.h"

namespace devserver::testing {
namespace {

using RedPacketCumulative::MessageSeal;

// Field kinds of reply records: i int, l int64, f float, s text, b bool, I int list,
// R record list, O record.
using Shape = std::vector<std::pair<std::string, char>>;

void ExpectShape(const Json& record, const Shape& shape, const std::string& what) {
    ASSERT_TRUE(record.is_object()) << what << ": " << record.dump();
    std::vector<std::string> names;
    for (const auto& [name, value] : record.items())
        names.push_back(name);
    std::vector<std::string> expected;
    for (const auto& [name, kind] : shape)
        expected.push_back(name);
    EXPECT_EQ(names, expected) << what;
    for (const auto& [name, kind] : shape) {
        if (!record.contains(name))
            continue;
        const Json& v = record[name];
        bool ok = false;
        switch (kind) {
            case 'i':
                ok = v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
                     v.get<int64_t>() <= INT32_MAX;
                break;
            case 'l':
                ok = v.is_number_integer();
                break;
            case 'f':
                ok = v.is_number_float();
                break;
            case 's':
                ok = v.is_string();
                break;
            case 'b':
                ok = v.is_boolean();
                break;
            case 'I':
                ok = v.is_array();
                for (const auto& e : v)
                    ok = ok && e.is_number_integer();
                break;
            case 'R':
                ok = v.is_array();
                for (const auto& e : v)
                    ok = ok && e.is_object();
                break;
            case 'O':
                ok = v.is_object();
                break;
        }
        EXPECT_TRUE(ok) << what << "." << name << " is not of kind " << kind << ": " << v.dump();
    }
}

const Shape kLoginShape = {{"id", 'l'},
                           {"deviceUdid", 's'},
                           {"gamePackage", 's'},
                           {"schemeID", 'i'},
                           {"totalMoney", 'f'},
                           {"currentMoney", 'f'},
                           {"currentMoneyStr", 's'},
                           {"todayAdCount", 'i'},
                           {"totalAdCount", 'i'},
                           {"lastAdTime", 'i'},
                           {"totalSlotCount", 'i'},
                           {"slotConditionProgress", 'i'},
                           {"lastSlotTime", 'l'},
                           {"currentGold", 'l'},
                           {"totalGold", 'l'},
                           {"spreadType", 'i'},
                           {"language", 'i'},
                           {"realLanguage", 'i'},
                           {"gpsAdid", 'i'},
                           {"firstLogin", 'b'},
                           {"realIp", 's'},
                           {"deviceInfo", 's'},
                           {"createTime", 'l'},
                           {"updateTime", 'l'},
                           {"firstMaxReward", 'I'},
                           {"curThirdCoins", 'f'},
                           {"totalThirdCoins", 'f'},
                           {"scratchesSurplusArray", 'I'},
                           {"scratchesDownTimeArray", 'I'},
                           {"scratchesRestoreAdSurplusArray", 'I'},
                           {"offlineDurationTime", 'i'},
                           {"maxOfflineTimeLimit", 'i'},
                           {"addOfflineTimeAdSurplusNum", 'i'},
                           {"surplusOfflineUseTime", 'i'}};

const Shape kReceiveShape = {{"bonusNum", 'f'},
                             {"currentMoney", 'f'},
                             {"receiveType", 'i'},
                             {"scratchGroupId", 'i'},
                             {"curThirdCoins", 'f'},
                             {"totalThirdCoins", 'f'},
                             {"scratchesSurplusArray", 'I'},
                             {"scratchesDownTimeArray", 'I'},
                             {"surplusOfflineUseTime", 'i'},
                             {"offlineDurationTime", 'i'},
                             {"bonusType", 'i'}};

const Shape kWatchAdShape = {{"scratchesSurplusArray", 'I'},
                             {"scratchesDownTimeArray", 'I'},
                             {"scratchesRestoreAdSurplusArray", 'I'},
                             {"scratchGroupId", 'i'},
                             {"adType", 'i'},
                             {"surplusOfflineUseTime", 'i'},
                             {"addOfflineTimeAdSurplusNum", 'i'}};

class DevServerTest : public DevServerFixture {};

TEST_F(DevServerTest, LoginCreatesAPlayerPerDeviceAndFindsItAgain) {
    auto first = Client("device-a");
    auto reply = first.Login();
    ASSERT_TRUE(reply.Ok()) << reply.status << " " << reply.text;
    ExpectShape(reply.json, kLoginShape, "GCLogin");
    int64_t id = reply.json["id"];
    EXPECT_GT(id, 0);
    EXPECT_TRUE(reply.json["firstLogin"].get<bool>());
    EXPECT_EQ(reply.json["deviceUdid"], "device-a");
    EXPECT_EQ(reply.json["gamePackage"], "com.number.test");
    EXPECT_EQ(reply.json["scratchesSurplusArray"], Json({5, 5, 3, 3}));

    AdvanceMs(1);  // the same body in the same millisecond would be a replay
    auto again = Client("device-a");
    auto second = again.Login();
    ASSERT_TRUE(second.Ok()) << second.text;
    EXPECT_EQ(second.json["id"], id);
    EXPECT_FALSE(second.json["firstLogin"].get<bool>());

    auto other = Client("device-b");
    auto third = other.Login(8);
    ASSERT_TRUE(third.Ok());
    EXPECT_NE(third.json["id"], id);
    EXPECT_EQ(third.json["language"], 8);  // created in the country it reported
    EXPECT_EQ(server_->Totals().players, 2);
}

TEST_F(DevServerTest, AcceptsMessagePathsWithOneOrTwoSlashes) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());  // posted to //d/login
    int64_t time = client.NextTime();
    std::string ts = std::to_string(time);
    auto reply = client.PostSealed("d/wake_up", ts,
                                   MessageSeal::Seal(client.Body(time, Json::object()), kKey, ts));
    EXPECT_TRUE(reply.Ok()) << reply.status << " " << reply.text;
}

TEST_F(DevServerTest, CountryAndFullTemplatesCarryEveryRecord) {
    auto client = Client("device-a");
    auto countries =
        client.Send("/d/init/template", {{"operateType", 4}, {"language", 0}, {"gamePackage", ""}});
    ASSERT_TRUE(countries.Ok()) << countries.text;
    ExpectShape(
        countries.json,
        {{"operateType", 'i'}, {"userId", 'i'}, {"countryPage", 'R'}, {"countryIdByIp", 'i'}},
        "GCInitModel(4)");
    ASSERT_EQ(countries.json["countryPage"].size(), 23u);
    for (size_t i = 0; i < 23; ++i) {
        const Json& c = countries.json["countryPage"][i];
        ExpectShape(
            c,
            {{"id", 'i'}, {"countryCode", 's'}, {"currencySymbol", 's'}, {"appointLanguage", 'i'}},
            "CountryModel");
        EXPECT_EQ(c["id"], i);
        EXPECT_FALSE(c["currencySymbol"].get<std::string>().empty());
    }
    EXPECT_EQ(countries.json["countryPage"][22]["countryCode"], "SA");

    ASSERT_TRUE(client.Login(1).Ok());
    auto full =
        client.Send("/d/init/template",
                    {{"operateType", 0}, {"language", 1}, {"gamePackage", "com.number.test"}});
    ASSERT_TRUE(full.Ok()) << full.text;
    ExpectShape(full.json,
                {{"operateType", 'i'},
                 {"userId", 'i'},
                 {"dCashTemplate", 'R'},
                 {"dSlotTemplate", 'R'},
                 {"countryPage", 'R'},
                 {"countryIdByIp", 'i'},
                 {"onlineSpeedTemplate", 'R'},
                 {"offlineSpeedTemplate", 'R'},
                 {"dScratchConstantTemplate", 'O'},
                 {"scratchInfoTemplate", 'R'}},
                "GCInitModel(0)");
    EXPECT_EQ(full.json["countryIdByIp"], 1);
    std::set<int> tabs;
    for (const auto& cash : full.json["dCashTemplate"]) {
        ExpectShape(cash,
                    {{"id", 'i'},
                     {"cashType", 'i'},
                     {"countryCode", 'i'},
                     {"costNum", 'i'},
                     {"exchange", 'f'},
                     {"shortID", 'i'}},
                    "CashModel");
        tabs.insert(cash["cashType"].get<int>());
    }
    EXPECT_EQ(tabs, (std::set<int>{1, 2, 3}));
    ExpectShape(full.json["dSlotTemplate"][0],
                {{"id", 'i'},
                 {"condition", 'i'},
                 {"bonusType", 'i'},
                 {"bonusNum", 'i'},
                 {"bonusRate", 'i'},
                 {"result", 'i'},
                 {"shortID", 'i'}},
                "SlotModel");
    ExpectShape(full.json["onlineSpeedTemplate"][0],
                {{"id", 'i'}, {"threshold", 'i'}, {"bonusType", 'i'}, {"rewardSpeed", 'i'}},
                "SpeedTemplate");
    ExpectShape(full.json["dScratchConstantTemplate"],
                {{"offlineRewardTime", 'i'},
                 {"maxOfflineRewardTime", 'i'},
                 {"addOfflineTimePerAd", 'i'},
                 {"addOfflineTimeAdLimit", 'i'}},
                "ConstantTemplate");
    ExpectShape(full.json["scratchInfoTemplate"][0],
                {{"id", 'i'},
                 {"initCount", 'i'},
                 {"countDownTime", 'i'},
                 {"restoreAdCountLimit", 'i'},
                 {"displayRewardType", 'i'},
                 {"displayRewardNum", 'i'},
                 {"goodIconId", 'i'}},
                "ScratchInfoTemplate");
}

TEST_F(DevServerTest, EveryMessageAnswersWithItsReplyRecord) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());

    Merges(client, 19);
    auto pass = client.Send("/d/game/process", {{"operateType", 1}});
    ASSERT_TRUE(pass.Ok()) << pass.text;
    ExpectShape(pass.json, {{"slotConditionProgress", 'i'}, {"currentGold", 'i'}, {"result", 'b'}},
                "GCGameProcess");
    EXPECT_EQ(pass.json["currentGold"], 20);

    auto slot = client.Send("/d/slot");
    ASSERT_TRUE(slot.Ok()) << slot.text;
    ExpectShape(slot.json,
                {{"resultIconId", 'i'},
                 {"bonusNum", 's'},
                 {"currentMoney", 'f'},
                 {"currentMoneyStr", 's'},
                 {"currentGold", 'i'},
                 {"totalSlotCount", 'i'},
                 {"slotConditionProgress", 'i'},
                 {"result", 'b'}},
                "GCSlots");
    EXPECT_EQ(slot.json["resultIconId"], 1);
    EXPECT_EQ(slot.json["bonusNum"], "0.30");
    EXPECT_EQ(slot.json["totalSlotCount"], 1);

    auto red = client.Send("/d/red");
    ASSERT_TRUE(red.Ok()) << red.text;
    ExpectShape(red.json, {{"currentMoneyStr", 's'}, {"redMoney", 's'}}, "GCCheckRedPacket");
    EXPECT_EQ(red.json["redMoney"], "10.00");
    EXPECT_EQ(red.json["currentMoneyStr"], "10.30");

    auto card = client.Send("/d/scratch_card", {{"scratchGroupId", 1}});
    ASSERT_TRUE(card.Ok()) << card.text;
    ExpectShape(card.json,
                {{"scratchGroupId", 'i'},
                 {"bonusType", 'i'},
                 {"goodIconIdList", 'I'},
                 {"bonusNum", 'f'},
                 {"cardType", 'i'}},
                "GCScratchCard");
    EXPECT_EQ(card.json["goodIconIdList"].size(), 9u);

    auto claim = client.Send("/d/receive", {{"receiveType", 4},
                                            {"scratchGroupId", 1},
                                            {"onlineRewardTime", 0},
                                            {"cardType", card.json["cardType"]}});
    ASSERT_TRUE(claim.Ok()) << claim.text;
    ExpectShape(claim.json, kReceiveShape, "GCReceive(4)");
    EXPECT_EQ(claim.json["bonusType"], card.json["bonusType"]);

    auto moreCards = client.Send("/d/watch_ad", {{"adType", 2}, {"scratchGroupId", 1}});
    ASSERT_TRUE(moreCards.Ok()) << moreCards.text;
    ExpectShape(moreCards.json, kWatchAdShape, "GCWatchAd(2)");
    auto moreTime = client.Send("/d/watch_ad", {{"adType", 1}, {"scratchGroupId", 0}});
    ASSERT_TRUE(moreTime.Ok()) << moreTime.text;
    ExpectShape(moreTime.json, kWatchAdShape, "GCWatchAd(1)");

    AdvanceMs(2 * 60 * 1000);  // two minutes of play
    auto online = client.Send(
        "/d/receive",
        {{"receiveType", 5}, {"scratchGroupId", 0}, {"onlineRewardTime", 2}, {"cardType", 0}});
    ASSERT_TRUE(online.Ok()) << online.text;
    ExpectShape(online.json, kReceiveShape, "GCReceive(5)");

    AdvanceMs(10 * 60 * 1000);  // away
    auto wake = client.Send("/d/wake_up");
    ASSERT_TRUE(wake.Ok()) << wake.text;
    ExpectShape(wake.json,
                {{"scratchesDownTimeArray", 'I'},
                 {"offlineDurationTime", 'i'},
                 {"surplusOfflineUseTime", 'i'}},
                "GCWakeUp");
    auto offline = client.Send(
        "/d/receive",
        {{"receiveType", 6}, {"scratchGroupId", 0}, {"onlineRewardTime", 0}, {"cardType", 0}});
    ASSERT_TRUE(offline.Ok()) << offline.text;
    ExpectShape(offline.json, kReceiveShape, "GCReceive(6)");

    // Messages without a reply record get an empty sealed body.
    for (const char* path : {"/d/google/info", "/d/gamepass"}) {
        auto reply = client.Send(path, {{"InstallReferrer", "utm_source=test"}});
        EXPECT_EQ(reply.status, 200) << path << " " << reply.text;
        EXPECT_TRUE(reply.text.empty()) << path;
    }
}

TEST_F(DevServerTest, EnvelopesStayWithinTheAnnouncedAmountsUntilACashOut) {
    auto client = Client("device-a");
    auto login = client.Login();
    ASSERT_TRUE(login.Ok());
    std::vector<int> limits = login.json["firstMaxReward"];
    ASSERT_EQ(limits, (std::vector<int>{10, 2}));

    auto tooEarly = client.Send("/d/cash");
    EXPECT_TRUE(tooEarly.tips) << tooEarly.text;

    auto first = client.Send("/d/red");
    ASSERT_TRUE(first.Ok());
    EXPECT_EQ(first.json["redMoney"], "10.00");
    double balance = 10.0;
    int envelopes = 1;
    while (balance < 50.0 && envelopes < 2000) {
        AdvanceMs(15 * 1000);  // the game's envelope interval
        auto red = client.Send("/d/red");
        ASSERT_TRUE(red.Ok()) << red.text;
        double amount = std::stod(red.json["redMoney"].get<std::string>());
        EXPECT_GT(amount, 0.0);
        EXPECT_LE(amount, limits[1]);
        balance = std::stod(red.json["currentMoneyStr"].get<std::string>());
        ++envelopes;
    }
    ASSERT_GE(balance, 50.0);
    auto cash = client.Send("/d/cash");
    ASSERT_TRUE(cash.Ok()) << cash.text;
    ExpectShape(cash.json, {{"money", 'f'}, {"melon", 'i'}, {"succeed", 'b'}}, "GCStartWithdraw");
    EXPECT_TRUE(cash.json["succeed"].get<bool>());
    EXPECT_NEAR(cash.json["money"].get<double>(), balance - 50.0, 0.005);

    LedgerTotals totals = server_->Totals();
    EXPECT_EQ(totals.withdrawnMoneyMinor, 5000);
    EXPECT_EQ(totals.ledgerMoneyMinor, totals.balanceMoneyMinor);
}

TEST_F(DevServerTest, SlotSpinsNeedTheMergesOfTheirStep) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());
    EXPECT_TRUE(client.Send("/d/slot").tips);
    int progress = 0;
    for (int i = 0; i < 12; ++i) {
        AdvanceMs(500);
        auto reply = client.Send("/d/game/process", {{"operateType", 2}});
        ASSERT_TRUE(reply.Ok());
        progress = reply.json["slotConditionProgress"];
    }
    EXPECT_EQ(progress, 10);  // held at the step's condition
    auto spin = client.Send("/d/slot");
    ASSERT_TRUE(spin.Ok()) << spin.text;
    EXPECT_EQ(spin.json["slotConditionProgress"], 0);
    EXPECT_EQ(spin.json["totalSlotCount"], 1);
    EXPECT_TRUE(client.Send("/d/slot").tips);  // the next step needs 15 merges
    for (int i = 0; i < 15; ++i) {
        AdvanceMs(500);
        ASSERT_TRUE(client.Send("/d/game/process", {{"operateType", 2}}).Ok());
    }
    auto melonSpin = client.Send("/d/slot");
    ASSERT_TRUE(melonSpin.Ok());
    EXPECT_EQ(melonSpin.json["resultIconId"], 2);
    EXPECT_EQ(melonSpin.json["bonusNum"], "100");
    EXPECT_EQ(melonSpin.json["currentGold"], 100);
}

TEST_F(DevServerTest, ScratchCardsAreDealtOnceClaimedAsDealtAndRestored) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());
    Json claimFields = {{"receiveType", 4}, {"scratchGroupId", 1}, {"onlineRewardTime", 0}};
    LedgerTotals before = server_->Totals();
    int64_t expectedMoney = 0, expectedThird = 0;
    for (int i = 0; i < 5; ++i) {
        auto card = client.Send("/d/scratch_card", {{"scratchGroupId", 1}});
        ASSERT_TRUE(card.Ok()) << card.text;
        auto again = client.Send("/d/scratch_card", {{"scratchGroupId", 1}});
        EXPECT_EQ(again.json, card.json);  // an unclaimed card is dealt again, not a new one

        int cardType = card.json["cardType"];
        int bonusType = card.json["bonusType"];
        std::vector<int> icons = card.json["goodIconIdList"];
        int winning = static_cast<int>(std::count(icons.begin(), icons.end(), cardType));
        EXPECT_EQ(winning, cardType == 0 ? 0 : 3);
        auto minor = static_cast<int64_t>(card.json["bonusNum"].get<double>() * 100 + 0.5);
        if (bonusType == 1)
            expectedMoney += minor;
        if (bonusType == 3)
            expectedThird += minor;

        Json fields = claimFields;
        fields["cardType"] = cardType;
        auto claim = client.Send("/d/receive", fields);
        ASSERT_TRUE(claim.Ok()) << claim.text;
        EXPECT_EQ(claim.json["scratchesSurplusArray"][0], 4 - i);
        EXPECT_EQ(client.Send("/d/receive", fields).status, 409);  // claimed once only
    }
    LedgerTotals after = server_->Totals();
    EXPECT_EQ(after.balanceMoneyMinor - before.balanceMoneyMinor, expectedMoney);
    EXPECT_EQ(after.balanceThirdMinor - before.balanceThirdMinor, expectedThird);

    EXPECT_TRUE(client.Send("/d/scratch_card", {{"scratchGroupId", 1}}).tips);
    auto wake = client.Send("/d/wake_up");
    EXPECT_EQ(wake.json["scratchesDownTimeArray"][0], 600);
    AdvanceMs(600 * 1000);
    auto restored = client.Send("/d/wake_up");
    EXPECT_EQ(restored.json["scratchesDownTimeArray"][0], 0);
    ASSERT_TRUE(client.Send("/d/scratch_card", {{"scratchGroupId", 1}}).Ok());

    // Video restores are limited per day.
    for (int i = 0; i < 5; ++i) {
        auto ad = client.Send("/d/watch_ad", {{"adType", 2}, {"scratchGroupId", 2}});
        ASSERT_TRUE(ad.Ok()) << ad.text;
        EXPECT_EQ(ad.json["scratchesRestoreAdSurplusArray"][1], 4 - i);
        EXPECT_EQ(ad.json["scratchesSurplusArray"][1], 5 * (i + 2));
    }
    EXPECT_TRUE(client.Send("/d/watch_ad", {{"adType", 2}, {"scratchGroupId", 2}}).tips);
}

TEST_F(DevServerTest, OfflineTimeBetweenSessionsIsCollectedAndReceivedOnce) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());
    Json offlineFields = {
        {"receiveType", 6}, {"scratchGroupId", 0}, {"onlineRewardTime", 0}, {"cardType", 0}};
    AdvanceMs(4 * 60 * 1000);
    auto shortBreak = client.Login();
    EXPECT_EQ(shortBreak.json["offlineDurationTime"], 4 * 60 * 1000);
    EXPECT_TRUE(client.Send("/d/receive", offlineFields).tips);  // five minutes needed

    AdvanceMs(26 * 60 * 1000);
    auto wake = client.Send("/d/wake_up");
    ASSERT_TRUE(wake.Ok());
    EXPECT_EQ(wake.json["offlineDurationTime"], 30 * 60 * 1000);
    EXPECT_EQ(wake.json["surplusOfflineUseTime"], 120 * 60 - 30 * 60);

    auto received = client.Send("/d/receive", offlineFields);
    ASSERT_TRUE(received.Ok()) << received.text;
    EXPECT_DOUBLE_EQ(received.json["bonusNum"].get<double>(), 150.0);  // 30 min at 5 a minute
    EXPECT_DOUBLE_EQ(received.json["curThirdCoins"].get<double>(), 150.0);
    EXPECT_EQ(received.json["offlineDurationTime"], 0);
    EXPECT_TRUE(client.Send("/d/receive", offlineFields).tips);

    // Collecting time runs out; a video adds an hour of it.
    AdvanceMs(3 * 60 * 60 * 1000);
    auto capped = client.Send("/d/wake_up");
    EXPECT_EQ(capped.json["offlineDurationTime"], 90 * 60 * 1000);
    EXPECT_EQ(capped.json["surplusOfflineUseTime"], 0);
    auto video = client.Send("/d/watch_ad", {{"adType", 1}, {"scratchGroupId", 0}});
    EXPECT_EQ(video.json["surplusOfflineUseTime"], 60 * 60);
    EXPECT_EQ(video.json["addOfflineTimeAdSurplusNum"], 2);

    // A new day gives the daily collecting time and videos again.
    AdvanceMs(24 * 60 * 60 * 1000);
    auto nextDay = client.Login();
    EXPECT_EQ(nextDay.json["addOfflineTimeAdSurplusNum"], 3);
    // 90 minutes waiting, plus the new day's 120 minutes of collecting time, all used up.
    EXPECT_EQ(nextDay.json["offlineDurationTime"], (90 + 120) * 60 * 1000);
    EXPECT_EQ(nextDay.json["surplusOfflineUseTime"], 0);
}

TEST_F(DevServerTest, OnlineRewardIsPaidOncePerPeriod) {
    auto client = Client("device-a");
    ASSERT_TRUE(client.Login().Ok());
    Json fields = {
        {"receiveType", 5}, {"scratchGroupId", 0}, {"onlineRewardTime", 2}, {"cardType", 0}};
    EXPECT_TRUE(client.Send("/d/receive", fields).tips);
    AdvanceMs(2 * 60 * 1000);
    auto paid = client.Send("/d/receive", fields);
    ASSERT_TRUE(paid.Ok()) << paid.text;
    EXPECT_DOUBLE_EQ(paid.json["bonusNum"].get<double>(), 20.0);
    EXPECT_EQ(paid.json["bonusType"], 3);
    EXPECT_TRUE(client.Send("/d/receive", fields).tips);
}

TEST_F(DevServerTest, RefusalsChangeNoBalance) {
    auto owner = Client("device-a");
    ASSERT_TRUE(owner.Login().Ok());
    ASSERT_TRUE(owner.Send("/d/red").Ok());
    auto card = owner.Send("/d/scratch_card", {{"scratchGroupId", 1}});
    ASSERT_TRUE(card.Ok());
    auto intruder = Client("device-b");
    ASSERT_TRUE(intruder.Login().Ok());

    // A valid envelope request, kept to be replayed.
    int64_t replayTime = owner.NextTime();
    std::string replayTs = std::to_string(replayTime);
    std::string replayBody =
        MessageSeal::Seal(owner.Body(replayTime, Json::object()), kKey, replayTs);
    ASSERT_TRUE(owner.PostSealed("/d/red", replayTs, replayBody).Ok());

    auto thief = Client("device-c");
    auto sealedAt = [&](SealedTestClient& c, const std::string& path, int64_t time,
                        const std::string& json, const std::string& key = kKey) {
        std::string ts = std::to_string(time);
        return c.PostSealed(path, ts, MessageSeal::Seal(json, key, ts));
    };
    auto now = [&] { return owner.NextTime(); };
    struct Case {
        const char* name;
        std::function<SealedReply()> send;
        int status;  // 200 means a TIPS reply
    };
    std::vector<Case> cases = {
        {"replay", [&] { return owner.PostSealed("/d/red", replayTs, replayBody); }, 409},
        {"wrong key",
         [&] {
             int64_t t = now();
             return sealedAt(owner, "/d/red", t, owner.Body(t, {}),
                             "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
         },
         401},
        {"not sealed",
         [&] {
             std::string ts = std::to_string(now());
             return owner.PostSealed("/d/red", ts, R"({"userID":1})");
         },
         401},
        {"stale timestamp",
         [&] {
             int64_t t = clock_ - 6 * 60 * 1000;
             return sealedAt(owner, "/d/red", t, owner.Body(t, {}));
         },
         401},
        {"future timestamp",
         [&] {
             int64_t t = clock_ + 6 * 60 * 1000;
             return sealedAt(owner, "/d/red", t, owner.Body(t, {}));
         },
         401},
        {"time differs from timestamp",
         [&] {
             int64_t t = now();
             return sealedAt(owner, "/d/red", t, owner.Body(t - 1, {}));
         },
         400},
        {"not JSON", [&] { return sealedAt(owner, "/d/red", now(), "{\"userID\":"); }, 400},
        {"timestamp with a leading zero (14 digits)",
         [&] {
             // The same instant, but a different key text: a replay in disguise.
             int64_t t = now();
             std::string ts = "0" + std::to_string(t);
             return owner.PostSealed("/d/red", ts, MessageSeal::Seal(owner.Body(t, {}), kKey, ts));
         },
         400},
        {"repeated key",
         [&] {
             int64_t t = now();
             std::string body = owner.Body(t, {{"operateType", 2}});
             body.insert(body.size() - 1, R"(,"operateType":1)");
             return sealedAt(owner, "/d/game/process", t, body);
         },
         400},
        {"wrong field type",
         [&] {
             int64_t t = now();
             return sealedAt(owner, "/d/game/process", t, owner.Body(t, {{"operateType", "1"}}));
         },
         400},
        {"foreign userID",
         [&] {
             int64_t t = now();
             intruder.userId = owner.userId;
             auto reply = sealedAt(intruder, "/d/red", t, intruder.Body(t, {}));
             return reply;
         },
         403},
        {"no userID",
         [&] {
             int64_t t = now();
             return sealedAt(owner, "/d/red", t,
                             R"({"userID":0,"time":)" + std::to_string(t) + "}");
         },
         403},
        {"prize of a card not dealt",
         [&] {
             return owner.Send("/d/receive", {{"receiveType", 4},
                                              {"scratchGroupId", 2},
                                              {"onlineRewardTime", 0},
                                              {"cardType", 0}});
         },
         409},
        {"prize of another card",
         [&] {
             int other = card.json["cardType"] == 4 ? 5 : 4;
             return owner.Send("/d/receive", {{"receiveType", 4},
                                              {"scratchGroupId", 1},
                                              {"onlineRewardTime", 0},
                                              {"cardType", other}});
         },
         409},
        {"unknown scratch group",
         [&] {
             return owner.Send("/d/scratch_card", {{"scratchGroupId", 9}});
         },
         400},
        {"receive type not receivable",
         [&] {
             return owner.Send("/d/receive", {{"receiveType", 1},
                                              {"scratchGroupId", 0},
                                              {"onlineRewardTime", 0},
                                              {"cardType", 0}});
         },
         400},
        {"cash-out beyond the balance", [&] { return owner.Send("/d/cash"); }, 200},
        {"login of another device's player",
         [&] {
             thief.userId = owner.userId;
             return thief.Login();
         },
         403},
        {"no device header",
         [&] {
             std::string ts = std::to_string(now());
             httplib::Headers headers = {{"gamePackage", "com.number.test"}, {"timestamp", ts}};
             return owner.PostRaw("//d/wake_up", headers,
                                  MessageSeal::Seal(owner.Body(std::stoll(ts), {}), kKey, ts));
         },
         400},
        {"no timestamp header",
         [&] {
             httplib::Headers headers = {{"gamePackage", "com.number.test"},
                                         {"deviceudid", "device-a"}};
             return owner.PostRaw("//d/red", headers, "abcd");
         },
         400},
        {"unknown message", [&] { return owner.Send("/d/nothing"); }, 404},
    };
    // Everything above runs twice; the second pass must change nothing either.
    LedgerTotals before = server_->Totals();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SealedReply reply = c.send();
            if (c.status == 200) {
                EXPECT_TRUE(reply.tips) << c.name << ": " << reply.status << " " << reply.text;
            } else {
                EXPECT_EQ(reply.status, c.status)
                    << c.name << " (pass " << pass << "): " << reply.text;
                EXPECT_FALSE(reply.text.empty()) << c.name;
            }
            LedgerTotals after = server_->Totals();
            EXPECT_EQ(after.ledgerEntries, before.ledgerEntries) << c.name;
            EXPECT_EQ(after.balanceMoneyMinor, before.balanceMoneyMinor) << c.name;
            EXPECT_EQ(after.balanceMelon, before.balanceMelon) << c.name;
            EXPECT_EQ(after.balanceThirdMinor, before.balanceThirdMinor) << c.name;
            EXPECT_EQ(after.players, before.players) << c.name;
        }
    }
    // The owner's card is still there to be claimed.
    auto claim = owner.Send("/d/receive", {{"receiveType", 4},
                                           {"scratchGroupId", 1},
                                           {"onlineRewardTime", 0},
                                           {"cardType", card.json["cardType"]}});
    EXPECT_TRUE(claim.Ok()) << claim.text;
}

TEST_F(DevServerTest, PlayersSurviveARestart) {
    int64_t id = 0;
    std::string money;
    {
        auto client = Client("device-a");
        id = client.Login().json["id"];
        ASSERT_TRUE(client.Send("/d/red").Ok());
        money = client.Send("/d/red").json["currentMoneyStr"];
        Merges(client, 20);
    }
    RestartServer();
    // Time passes over a restart: the very same login bytes again would be a replay.
    AdvanceMs(1000);
    auto client = Client("device-a");
    auto login = client.Login();
    ASSERT_TRUE(login.Ok());
    EXPECT_EQ(login.json["id"], id);
    EXPECT_FALSE(login.json["firstLogin"].get<bool>());
    EXPECT_EQ(login.json["currentMoneyStr"], money);
    EXPECT_EQ(login.json["currentGold"], 20);
    LedgerTotals totals = server_->Totals();
    EXPECT_EQ(totals.ledgerMoneyMinor, totals.balanceMoneyMinor);
    EXPECT_EQ(totals.ledgerMelon, 20);
}

TEST_F(DevServerTest, ServesTheConfigurationDocumentWhenThereIsOne) {
    httplib::Client http("127.0.0.1", server_->port());
    auto missing = http.Get("/config/number/1.0.0?time=1700000000000");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    std::filesystem::create_directories(dir_ / "assets/Configs/GameConfig");
    std::ofstream(dir_ / "assets/Configs/GameConfig/GameConfig.json") << R"({"configs":[]})";
    auto served = http.Get("/config/number/1.0.0?time=1700000000000");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, R"({"configs":[]})");
    EXPECT_EQ(served->get_header_value("Content-Type"), "application/json");
}

TEST_F(DevServerTest, StoresReportsForReadingBack) {
    httplib::Client http("127.0.0.1", server_->port());
    httplib::Headers headers = {{"gamePackage", "com.number.test"}, {"X-Custom", "yes"}};
    auto login = http.Post("/report/login", headers, R"({"playerId":"7"})", "application/json");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    auto loginReply = Json::parse(login->body);
    EXPECT_TRUE(loginReply["data"].is_array());
    std::string framed("\x00\x00\x00\x05hello\xff", 10);
    ASSERT_TRUE(http.Post("/MusicError", framed, "application/octet-stream"));
    ASSERT_TRUE(http.Post("/report/batch/event", "[1,2]", "text/plain"));
    ASSERT_TRUE(http.Get("/track/event/?eventId=3&device=android"));

    auto logins = server_->ReceivedReports("/report/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].body, R"({"playerId":"7"})");
    EXPECT_EQ(logins[0].method, "POST");
    EXPECT_TRUE(FindHeader(logins[0].headers, "X-Custom"));
    EXPECT_EQ(*FindHeader(logins[0].headers, "gamePackage"), "com.number.test");
    EXPECT_FALSE(FindHeader(logins[0].headers, "Host"));
    auto errors = server_->ReceivedReports("/MusicError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].body, framed);
    auto tracks = server_->ReceivedReports("/track/event/");
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].query, "eventId=3&device=android");
    EXPECT_EQ(server_->ReceivedReports().size(), 4u);

    RestartServer();
    EXPECT_EQ(server_->ReceivedReports().size(), 4u);
}

TEST_F(DevServerTest, ASecondServerCannotTakeABusyPort) {
    ServerOptions options;
    options.secretKey = kKey;
    options.port = server_->port();
    Server second(options);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_NE(error.find(std::to_string(server_->port())), std::string::npos) << error;
}

TEST_F(DevServerTest, HandlesRequestsWithoutSockets) {
    HttpRequest request;
    request.method = "POST";
    request.path = "//d/login";
    request.headers = {{"timestamp", std::to_string(clock_.load())}, {"deviceudid", "x"}};
    request.body = "%%%";
    HttpResponse response = server_->Handle(request);
    EXPECT_EQ(response.status, 401);
    request.path = "/elsewhere";
    EXPECT_EQ(server_->Handle(request).status, 404);
}

}  // namespace
}  // namespace devserver::testing

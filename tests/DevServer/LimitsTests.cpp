// The limits one by one: daily caps of the paid paths, the pace kept across a restart,
// request rates per address and player, and the bounds of the report endpoints. Every
// over-limit request changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DevServer/RateLimiter.h"
#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int64_t kDayMs = 24 * 60 * kMinuteMs;

void ExpectUnchanged(const LedgerTotals& before, const LedgerTotals& after,
                     const std::string& what) {
    EXPECT_EQ(after.ledgerEntries, before.ledgerEntries) << what;
    EXPECT_EQ(after.balanceMoneyMinor, before.balanceMoneyMinor) << what;
    EXPECT_EQ(after.balanceMelon, before.balanceMelon) << what;
    EXPECT_EQ(after.balanceThirdMinor, before.balanceThirdMinor) << what;
    EXPECT_EQ(after.withdrawnMoneyMinor, before.withdrawnMoneyMinor) << what;
    EXPECT_EQ(after.players, before.players) << what;
}

TEST(RateLimiterTest, AllowsTheBurstThenTheSteadyRateAndHoldsFewKeys) {
    RateLimiter limiter(60, kMinuteMs, 3, /*maxKeys=*/32);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.Allow("a", 0)) << i;
    EXPECT_FALSE(limiter.Allow("a", 0));
    EXPECT_EQ(limiter.WaitMs("a", 0), 1000);
    EXPECT_TRUE(limiter.Allow("b", 0));  // keys are apart
    EXPECT_FALSE(limiter.Allow("a", 999));
    EXPECT_TRUE(limiter.Allow("a", 1000));
    EXPECT_FALSE(limiter.Allow("a", 1000));

    // Made-up keys cannot grow it past its size: new ones wait until old ones are refilled.
    int allowed = 0;
    for (int i = 0; i < 1000; ++i)
        allowed += limiter.Allow("flood-" + std::to_string(i), 2000);
    EXPECT_LT(allowed, 40);
    EXPECT_TRUE(limiter.Allow("late", 10000));

    RateLimiter off(0, kMinuteMs, 1);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(off.Allow("a", 0));
}

class LimitsTest : public DevServerFixture {};

TEST_F(LimitsTest, EveryPaidPathHasADailyCap) {
    // The pace off and every cap at one use, so that each path reaches its cap at once.
    limits_ = ServerLimits::Unlimited();
    // 31 steps come before the step case below (a melon pass, two spins' merges), then 10.
    limits_.processStepsPerDay = 41;
    limits_.melonPassesPerDay = limits_.slotSpinsPerDay = limits_.envelopesPerDay = 1;
    limits_.scratchClaimsPerDay = limits_.onlineRewardsPerDay = limits_.offlineRewardsPerDay = 1;
    RestartServer();
    auto client = InProcessClient("capped");
    ASSERT_TRUE(client.Login().Ok());
    auto merges = [&](int count) {
        SealedReply last;
        for (int i = 0; i < count; ++i)
            last = client.Send("/d/game/process", {{"operateType", 2}});
        return last;
    };
    auto claimCard = [&] {
        auto card = client.Send("/d/scratch_card", {{"scratchGroupId", 1}});
        return client.Send("/d/receive", {{"receiveType", 4},
                                          {"scratchGroupId", 1},
                                          {"onlineRewardTime", 0},
                                          {"cardType", card.json.value("cardType", 0)}});
    };
    auto online = [&] {
        AdvanceMs(2 * kMinuteMs);
        return client.Send(
            "/d/receive",
            {{"receiveType", 5}, {"scratchGroupId", 0}, {"onlineRewardTime", 2}, {"cardType", 0}});
    };
    auto offline = [&] {
        AdvanceMs(10 * kMinuteMs);
        client.Send("/d/wake_up");
        return client.Send(
            "/d/receive",
            {{"receiveType", 6}, {"scratchGroupId", 0}, {"onlineRewardTime", 0}, {"cardType", 0}});
    };
    struct Case {
        const char* name;
        std::function<SealedReply()> use;
        const char* tip;
    };
    std::vector<Case> cases = {
        {"melon pass",
         [&] {
             return client.Send("/d/game/process", {{"operateType", 1}});
         },
         "No more melon today"},
        {"slot spin",
         [&] {
             merges(15);
             return client.Send("/d/slot");
         },
         "No more spins today"},
        {"envelope", [&] { return client.Send("/d/red"); }, "No more envelopes today"},
        {"scratch card", claimCard, "No more scratch cards today"},
        {"online reward", online, "No more online rewards today"},
        {"offline reward", offline, "No more offline rewards today"},
        {"game-process step", [&] { return merges(10); }, "No more merges count today"},
    };
    for (const auto& c : cases) {
        SealedReply first = c.use();
        EXPECT_TRUE(first.Ok()) << c.name << ": " << first.text;
        LedgerTotals before = server_->Totals();
        SealedReply second = c.use();
        EXPECT_TRUE(second.tips) << c.name << ": " << second.status << " " << second.text;
        EXPECT_EQ(second.text, std::string("TIPS:") + c.tip) << c.name;
        ExpectUnchanged(before, server_->Totals(), c.name);
    }
    AdvanceMs(kDayMs);  // a new UTC day
    EXPECT_TRUE(client.Send("/d/red").Ok());

    // Cash-outs, with envelopes enough for two of them.
    limits_ = ServerLimits::Unlimited();
    limits_.cashOutsPerDay = 1;
    RestartServer();
    auto saver = InProcessClient("saver");
    ASSERT_TRUE(saver.Login().Ok());
    // Envelopes shrink to a few cents near the first cash-out, so this takes a while.
    double balance = 0;
    for (int i = 0; i < 5000 && balance < 100; ++i) {
        auto red = saver.Send("/d/red");
        ASSERT_TRUE(red.Ok()) << red.text;
        balance = std::stod(red.json["currentMoneyStr"].get<std::string>());
    }
    ASSERT_GE(balance, 100);
    ASSERT_TRUE(saver.Send("/d/cash").Ok());
    LedgerTotals before = server_->Totals();
    auto again = saver.Send("/d/cash");
    EXPECT_EQ(again.text, "TIPS:No more cash-outs today");
    ExpectUnchanged(before, server_->Totals(), "cash-out");
}

TEST_F(LimitsTest, ThePaceOfPlayOutlivesARestart) {
    auto client = InProcessClient("quick");
    ASSERT_TRUE(client.Login().Ok());
    for (int i = 0; i < 20; ++i)  // the burst
        ASSERT_TRUE(client.Send("/d/game/process", {{"operateType", 2}}).Ok()) << i;
    EXPECT_TRUE(client.Send("/d/red").Ok());
    EXPECT_TRUE(client.Send("/d/red").Ok());
    LedgerTotals before = server_->Totals();
    auto tooFast = client.Send("/d/game/process", {{"operateType", 2}});
    EXPECT_EQ(tooFast.text, "TIPS:Merges are coming faster than the game plays them");
    EXPECT_EQ(client.Send("/d/red").text, "TIPS:The next envelope is not ready yet");
    ExpectUnchanged(before, server_->Totals(), "refused");

    RestartServer();
    EXPECT_TRUE(client.Send("/d/game/process", {{"operateType", 2}}).tips);
    EXPECT_TRUE(client.Send("/d/red").tips);
    AdvanceMs(500);
    EXPECT_TRUE(client.Send("/d/game/process", {{"operateType", 2}}).Ok());
    AdvanceMs(15 * 1000);
    EXPECT_TRUE(client.Send("/d/red").Ok());
}

TEST_F(LimitsTest, RequestRatesPerAddressAndPerPlayer) {
    limits_.messagesPerAddressPerMinute = 60;
    limits_.messageAddressBurst = 8;
    limits_.messagesPerPlayerPerMinute = 60;
    limits_.messagePlayerBurst = 3;
    RestartServer();
    auto first = InProcessClient("rate-a", "192.0.2.1");
    auto second = InProcessClient("rate-b", "192.0.2.1");
    // A first login counts for the address (and as a new player), not yet for the player.
    ASSERT_TRUE(first.Login().Ok());
    ASSERT_TRUE(second.Login().Ok());
    // The player's burst of three; the next envelope would pay if the rate let it through.
    EXPECT_TRUE(first.Send("/d/red").Ok());
    EXPECT_TRUE(first.Send("/d/red").Ok());
    EXPECT_TRUE(first.Send("/d/wake_up").Ok());
    LedgerTotals before = server_->Totals();
    auto player = first.Send("/d/red");
    EXPECT_EQ(player.status, 429);
    EXPECT_EQ(player.text, "too many requests for this player");
    ExpectUnchanged(before, server_->Totals(), "player rate");
    // Six from this address so far: two more, then the address is refused whoever asks.
    EXPECT_TRUE(second.Send("/d/red").Ok());
    EXPECT_TRUE(second.Send("/d/red").Ok());
    before = server_->Totals();
    auto address = second.Send("/d/wake_up");
    EXPECT_EQ(address.status, 429);
    EXPECT_EQ(address.text, "too many requests from this address");
    EXPECT_EQ(InProcessClient("rate-c", "192.0.2.1").Login().status, 429);
    ExpectUnchanged(before, server_->Totals(), "address rate");
    EXPECT_TRUE(InProcessClient("rate-d", "192.0.2.2").Login().Ok());  // another address
    AdvanceMs(1000);
    EXPECT_TRUE(second.Send("/d/wake_up").Ok());

    // New players per address: ten at once, then one every six minutes.
    limits_ = ServerLimits{};
    RestartServer();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(InProcessClient("new-" + std::to_string(i), "192.0.2.3").Login().Ok()) << i;
    before = server_->Totals();
    auto eleventh = InProcessClient("new-10", "192.0.2.3").Login();
    EXPECT_EQ(eleventh.status, 429);
    EXPECT_EQ(eleventh.text, "too many new players from this address");
    ExpectUnchanged(before, server_->Totals(), "new players");
    AdvanceMs(1);  // not a replay of the first login
    EXPECT_TRUE(InProcessClient("new-0", "192.0.2.3").Login().Ok());   // known players log in
    EXPECT_TRUE(InProcessClient("new-10", "192.0.2.4").Login().Ok());  // from elsewhere
    AdvanceMs(6 * kMinuteMs);
    EXPECT_TRUE(InProcessClient("new-11", "192.0.2.3").Login().Ok());
    EXPECT_EQ(InProcessClient("new-12", "192.0.2.3").Login().status, 429);
}

HttpRequest Report(const std::string& path, std::string body, const std::string& address,
                   std::string query = {}) {
    HttpRequest request;
    request.method = "POST";
    request.path = path;
    request.query = std::move(query);
    request.body = std::move(body);
    request.remoteAddress = address;
    return request;
}

TEST_F(LimitsTest, ReportsHaveSizesRatesAndARetention) {
    limits_.maxStoredReports = 40;
    limits_.maxStoredReportBytes = 64 * 1024;
    limits_.reportsPerDevicePerMinute = 60;
    limits_.reportDeviceBurst = 5;
    limits_.reportsPerAddressPerMinute = 600;
    limits_.reportAddressBurst = 12;
    RestartServer();
    struct Size {
        const char* path;
        int64_t limit;
    };
    const ServerLimits defaults;
    int address = 0;
    for (const Size& size : {Size{"/report/login", defaults.reportLoginMaxBytes},
                             Size{"/report/batch/event", defaults.reportBatchMaxBytes},
                             Size{"/track/event/", defaults.trackEventMaxBytes},
                             Size{"/MusicError", defaults.errorReportMaxBytes}}) {
        std::string from = "198.51.100." + std::to_string(++address);
        std::string body(static_cast<size_t>(size.limit) + 1, 'x');
        EXPECT_EQ(server_->Handle(Report(size.path, body, from)).status, 413) << size.path;
        body.pop_back();
        EXPECT_EQ(server_->Handle(Report(size.path, body, from)).status, 200) << size.path;
    }
    AdvanceMs(kMinuteMs);

    // One device, named in the body or in the query, however it reports.
    auto device = [](int i) {
        return i % 2 ? Report("/report/batch/event",
                              R"({"deviceUDID":"d1","n":)" + std::to_string(i) + "}", "203.0.113.1")
                     : Report("/track/event/", "", "203.0.113.2",
                              "eventId=" + std::to_string(i) + "&deviceUDID=d1");
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(server_->Handle(device(i)).status, 200) << i;
    size_t stored = server_->ReceivedReports().size();
    HttpResponse refused = server_->Handle(device(5));
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body, "too many reports from this device");
    ASSERT_NE(FindHeader(refused.headers, "Retry-After"), nullptr);
    EXPECT_EQ(server_->ReceivedReports().size(), stored);  // nothing stored
    // One address, whatever device it names.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(
            server_->Handle(Report("/MusicError", "e" + std::to_string(i), "203.0.113.9")).status,
            200);
    }
    EXPECT_EQ(server_->Handle(Report("/MusicError", "more", "203.0.113.9")).status, 429);

    // Past the count, the oldest go first; past the size too.
    for (int i = 0; i < 60; ++i) {
        AdvanceMs(1000);
        server_->Handle(
            Report("/report/login", "login " + std::to_string(i), "10.0.0." + std::to_string(i)));
    }
    auto reports = server_->ReceivedReports();
    EXPECT_LE(reports.size(), 40u);
    EXPECT_GE(reports.size(), 30u);
    EXPECT_EQ(reports.back().body, "login 59");
    for (int i = 0; i < 8; ++i) {
        AdvanceMs(1000);
        server_->Handle(Report("/report/batch/event", std::string(15 * 1024, 'b'),
                               "10.1.0." + std::to_string(i)));
    }
    int64_t bytes = 0;
    for (const auto& r : server_->ReceivedReports())
        bytes += static_cast<int64_t>(r.body.size());
    EXPECT_LE(bytes, 64 * 1024);
    EXPECT_EQ(server_->ReceivedReports().back().body.size(), 15u * 1024);

    // Past the retention time, and the bounds hold over a restart.
    AdvanceMs(8 * kDayMs);
    server_->Handle(Report("/MusicError", "fresh", "10.2.0.1"));
    RestartServer();
    reports = server_->ReceivedReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].body, "fresh");
}

}  // namespace
}  // namespace devserver::testing

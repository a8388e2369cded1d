// Many clients at once against one server: no request fails, and every credit a client was
// told about is in the balances and in the ledger, exactly once. The default size is small;
// DEVSERVER_LOAD_CLIENTS and DEVSERVER_LOAD_REQUESTS set the full run (200 x 100).
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

// Unset, empty, zero, negative and non-numeric values all give the fallback, since atoi returns 0
// for text without a leading number. Both counts are therefore at least 1.
int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    int value = std::atoi(text);
    return value > 0 ? value : fallback;
}

// Turns "3.25" into 3 * 100 + 25 = 325, and "3" into 300. The fraction is added as it stands, so
// the text must have two digits after the dot. Whole numbers keep the sums exact for the
// comparison with the server's totals.
int64_t MinorFromText(const std::string& text) {
    auto dot = text.find('.');
    int64_t whole = std::stoll(text.substr(0, dot));
    int64_t cents = dot == std::string::npos ? 0 : std::stoll(text.substr(dot + 1));
    return whole * 100 + cents;
}

class DevServerLoadTest : public DevServerFixture {
  protected:
    // The settings are assigned before the base SetUp runs, so that it finds them already in
    // place.
    void SetUp() override {
        clients_ = EnvInt("DEVSERVER_LOAD_CLIENTS", 16);
        requests_ = EnvInt("DEVSERVER_LOAD_REQUESTS", 40);
        workerThreads_ = clients_;            // each kept-alive client holds a worker
        limits_ = ServerLimits::Unlimited();  // one path as fast as it goes, from one address
        DevServerFixture::SetUp();
    }
    int clients_ = 0;
    int requests_ = 0;
};

TEST_F(DevServerLoadTest, ConcurrentClientsNeverLoseOrDoubleACredit) {
    struct Outcome {
        int failures = 0;
        std::string firstFailure;
        int64_t moneyMinor = 0;
        int64_t melon = 0;
        int64_t requests = 0;
    };
    // Sized before any thread starts and never resized, so references into it stay valid. Each
    // thread writes only its own element, which is why no lock is needed.
    std::vector<Outcome> outcomes(static_cast<size_t>(clients_));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients_; ++c) {
        // c is captured by value because the loop goes on changing it. The other captures are
        // references to locals that outlive the threads, which are joined below.
        threads.emplace_back([&, c] {
            Outcome& out = outcomes[static_cast<size_t>(c)];
            auto client = Client("load-device-" + std::to_string(c));
            // Counts every failure but keeps only the first text, as later ones may just follow
            // from it.
            auto fail = [&](const SealedReply& reply, const char* what) {
                if (out.failures++ == 0) {
                    out.firstFailure =
                        std::string(what) + ": " + std::to_string(reply.status) + " " + reply.text;
                }
            };
            auto login = client.Login();
            ++out.requests;
            // Leaves this thread's lambda, not the test. The client's remaining requests are never
            // sent, so the request total below falls short as well.
            if (!login.Ok())
                return fail(login, "login");
            // Starts at 1 because the login was the first request. With 40 requests, r runs from 1
            // to 39: nine melon passes and ten of each other kind.
            for (int r = 1; r < requests_; ++r) {
                ++out.requests;
                switch (r % 4) {
                    // A pass is counted as a fixed 20 melon, not read from the reply; nine passes
                    // make 180 per client.
                    case 0: {
                        auto reply = client.Send("/d/game/process", {{"operateType", 1}});
                        if (!reply.Ok())
                            fail(reply, "pass");
                        else
                            out.melon += 20;
                        break;
                    }
                    // The amount comes from the reply itself, so the expected money is what the
                    // client was told.
                    case 1: {
                        auto reply = client.Send("/d/red");
                        if (!reply.Ok())
                            fail(reply, "red");
                        else
                            out.moneyMinor +=
                                MinorFromText(reply.json["redMoney"].get<std::string>());
                        break;
                    }
                    // Adds nothing to the expected sums, so any money or melon credited for this
                    // step would show up as a mismatch at the end.
                    case 2: {
                        auto reply = client.Send("/d/game/process", {{"operateType", 2}});
                        if (!reply.Ok())
                            fail(reply, "process");
                        break;
                    }
                    default: {
                        auto reply = client.Send("/d/wake_up");
                        if (!reply.Ok())
                            fail(reply, "wake_up");
                        break;
                    }
                }
            }
        });
    }
    // All threads must be joined before the outcomes are read, since nothing else orders those
    // reads after the writes.
    for (auto& t : threads)
        t.join();

    int failures = 0;
    int64_t money = 0, melon = 0, requests = 0;
    for (const auto& o : outcomes) {
        failures += o.failures;
        if (o.failures)
            ADD_FAILURE() << o.firstFailure;
        money += o.moneyMinor;
        melon += o.melon;
        requests += o.requests;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(requests, int64_t{clients_} * requests_);
    LedgerTotals totals = server_->Totals();
    // Every client logs in under its own device name, so concurrent first logins must create
    // exactly one player each.
    EXPECT_EQ(totals.players, clients_);
    // Balances and ledger are each held against the clients' own sum: a lost credit leaves a total
    // too low, a doubled one too high, even if both records agree with each other.
    EXPECT_EQ(totals.balanceMoneyMinor, money);
    EXPECT_EQ(totals.ledgerMoneyMinor, money);
    EXPECT_EQ(totals.balanceMelon, melon);
    EXPECT_EQ(totals.ledgerMelon, melon);
    RecordProperty("requests", static_cast<int>(requests));
}

}  // namespace
}  // namespace devserver::testing

// Slow, idle and too many connections against the reward server's connection front: honest
// clients are still served while hundreds of sockets drip header bytes or sit idle, and
// abusive connections are closed at their deadlines or refused past the caps.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A raw connection from a chosen loopback address (127.0.0.0/8 is all this machine), so that
// one test can stand for several client addresses.
class RawSocket {
  public:
    RawSocket(const char* source, int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source, &from.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        timeval timeout{5, 0};  // a read that hangs fails the test instead
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~RawSocket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool connected() const { return connected_; }
    bool Send(std::string_view bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Everything until the server closes the connection (or the read times out).
    std::string ReadUntilClosed(bool* closed) {
        std::string all;
        char buffer[4096];
        while (true) {
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                all.append(buffer, static_cast<size_t>(n));
                continue;
            }
            *closed = n == 0 || errno == ECONNRESET;
            return all;
        }
    }
    // One response with a body of Content-Length bytes.
    std::string ReadResponse() {
        std::string all;
        char buffer[4096];
        while (true) {
            auto head = all.find("\r\n\r\n");
            if (head != std::string::npos) {
                auto at = all.find("Content-Length: ");
                size_t length = at == std::string::npos ? 0 : std::stoul(all.substr(at + 16));
                if (all.size() >= head + 4 + length)
                    return all;
            }
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                return all;
            all.append(buffer, static_cast<size_t>(n));
        }
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

class SlowClientTest : public DevServerFixture {
  protected:
    // Connections are under test here, not the pace of play.
    SlowClientTest() { limits_ = ServerLimits::Unlimited(); }

    // Honest players from 127.0.0.1 log in and merge; every request must succeed.
    void ExpectHonestPlayersServed(int players, int requestsEach) {
        std::vector<std::thread> threads;
        std::atomic<int> failures{0};
        std::vector<double> latenciesMs;
        std::mutex latencyMutex;
        for (int p = 0; p < players; ++p) {
            // A new device each time: the same login at the same clock would be a replay.
            threads.emplace_back([&, device = "honest-" + std::to_string(honestDevices_++)] {
                auto client = Client(device);
                if (auto login = client.Login(); !login.Ok()) {
                    ++failures;
                    ADD_FAILURE() << "login: " << login.status << " " << login.text;
                }
                for (int r = 0; r < requestsEach; ++r) {
                    auto start = Clock::now();
                    auto reply = client.Send("/d/game/process", {{"operateType", 2}});
                    double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    if (!reply.Ok()) {
                        ++failures;
                        ADD_FAILURE() << "merge: " << reply.status << " " << reply.text;
                    }
                    std::lock_guard lock(latencyMutex);
                    latenciesMs.push_back(ms);
                }
            });
        }
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(failures, 0);
        std::sort(latenciesMs.begin(), latenciesMs.end());
        if (!latenciesMs.empty()) {
            RecordProperty("p99_ms", std::to_string(latenciesMs[latenciesMs.size() * 99 / 100]));
        }
    }

    int honestDevices_ = 0;
};

TEST_F(SlowClientTest, TwoHundredSlowAndIdleSocketsDoNotStarveHonestPlayers) {
    // 100 sockets drip a request head one byte at a time, 100 sit idle after one request;
    // from four addresses, so the per-address cap is not what saves the honest players.
    const char* sources[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    std::vector<std::unique_ptr<RawSocket>> dripping, idle;
    for (int i = 0; i < 100; ++i) {
        dripping.push_back(std::make_unique<RawSocket>(sources[i % 2], server_->port()));
        idle.push_back(std::make_unique<RawSocket>(sources[2 + i % 2], server_->port()));
        ASSERT_TRUE(dripping.back()->connected() && idle.back()->connected());
        ASSERT_TRUE(idle.back()->Send("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n"));
        ASSERT_NE(idle.back()->ReadResponse().find("404"), std::string::npos);
    }
    std::atomic<bool> done{false};
    std::thread drip([&] {
        const std::string head = "POST /d/login HTTP/1.1\r\nHost: x\r\ntimestamp: 1\r\n";
        for (size_t at = 0; !done && at < head.size(); ++at) {
            for (auto& s : dripping)
                s->Send(head.substr(at, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    ExpectHonestPlayersServed(8, 25);
    done = true;
    drip.join();
}

TEST_F(SlowClientTest, DeadlinesCloseDrippingAndIdleConnections) {
    connections_.headerDeadlineMs = 400;
    connections_.keepAliveIdleMs = 400;
    RestartServer();

    // Drips faster than any per-byte time-out would notice, but never finishes its head.
    RawSocket dripping("127.0.0.2", server_->port());
    std::atomic<bool> closed{false};
    std::thread drip([&] {
        const std::string head = "POST /d/login HTTP/1.1\r\nHost: x\r\n" + std::string(200, 'x');
        for (size_t at = 0; !closed && at < head.size(); ++at) {
            if (!dripping.Send(head.substr(at, 1)))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    RawSocket idle("127.0.0.3", server_->port());
    ASSERT_TRUE(idle.Send("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_NE(idle.ReadResponse().find("404"), std::string::npos);
    RawSocket silent("127.0.0.4", server_->port());  // connects and never sends a byte

    for (RawSocket* s : {&dripping, &idle, &silent}) {
        bool wasClosed = false;
        s->ReadUntilClosed(&wasClosed);
        EXPECT_TRUE(wasClosed) << "a connection past its deadline stayed open";
    }
    closed = true;
    drip.join();
    ExpectHonestPlayersServed(1, 3);
}

TEST_F(SlowClientTest, ConnectionsPastTheCapsAreRefusedWithoutHurtingOthers) {
    connections_.maxConnectionsPerAddress = 3;
    connections_.maxConnections = 8;
    RestartServer();
    auto refusedFrom = [&](const char* source) {
        RawSocket s(source, server_->port());
        bool closed = false;
        std::string answer = s.ReadUntilClosed(&closed);
        return closed && answer.find("503") != std::string::npos &&
               answer.find("too many connections") != std::string::npos;
    };
    std::vector<std::unique_ptr<RawSocket>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawSocket>("127.0.0.2", server_->port()));
        ASSERT_TRUE(held.back()->Send("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n"));
        ASSERT_NE(held.back()->ReadResponse().find("404"), std::string::npos);
    }
    EXPECT_TRUE(refusedFrom("127.0.0.2"));  // a fourth from the same address
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawSocket>("127.0.0.3", server_->port()));
        ASSERT_TRUE(held.back()->Send("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n"));
        ASSERT_NE(held.back()->ReadResponse().find("404"), std::string::npos);
    }
    ExpectHonestPlayersServed(1, 3);  // the seventh and eighth connections are free
    // The honest client's connection has closed on its side; the server may see that a
    // moment later, so the last place is taken once it is free again.
    held.push_back(std::make_unique<RawSocket>("127.0.0.4", server_->port()));
    bool lastServed = false;
    for (int attempt = 0; attempt < 50 && !lastServed; ++attempt) {
        auto last = std::make_unique<RawSocket>("127.0.0.5", server_->port());
        lastServed = last->Send("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n") &&
                     last->ReadResponse().find("404") != std::string::npos;
        if (lastServed)
            held.push_back(std::move(last));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(lastServed);
    EXPECT_TRUE(refusedFrom("127.0.0.6"));  // the whole cap is taken
    held.clear();                           // closing frees the places again
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ExpectHonestPlayersServed(2, 3);
}

}  // namespace
}  // namespace devserver::testing

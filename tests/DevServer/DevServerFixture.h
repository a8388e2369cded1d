// A local reward server on a loopback port with a temporary data folder, a fixed key, a
// fixed random seed and a clock the test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "DevServer/Server.h"
#include "SealedTestClient.h"

namespace devserver::testing {

class DevServerFixture : public ::testing::Test {
  protected:
    static constexpr char kKey[] = "00112233445566778899AABBCCDDEEFF";
    // One hour into a UTC day, so the daily counters stay put within a test.
    static constexpr int64_t kStartMs = 19676LL * 86'400'000 + 3'600'000;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("devserver-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets");
        clock_ = kStartMs;
        StartServer();
    }

    void TearDown() override {
        server_.reset();
        std::filesystem::remove_all(dir_);
    }

    void StartServer() {
        ServerOptions options;
        options.dataDir = (dir_ / "data").string();
        options.assetsDir = (dir_ / "assets").string();
        options.secretKey = kKey;
        options.seed = 42;
        options.workerThreads = workerThreads_;
        options.connections = connections_;
        options.walLimitBytes = walLimitBytes_;
        options.clockMs = [this] { return clock_.load(); };
        options.limits = limits_;
        server_ = std::make_unique<Server>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }

    void RestartServer() {
        server_.reset();
        StartServer();
    }

    SealedTestClient Client(const std::string& deviceUdid) {
        return SealedTestClient("127.0.0.1", server_->port(), kKey, deviceUdid, "com.number.test",
                                [this] { return clock_.load(); });
    }

    // A client that hands its requests straight to the server's handler, as if from
    // `remoteAddress`: fast enough to script an hour of play in a test.
    SealedTestClient InProcessClient(const std::string& deviceUdid,
                                     const std::string& remoteAddress = "203.0.113.7") {
        return SealedTestClient([this](const HttpRequest& r) { return server_->Handle(r); },
                                remoteAddress, kKey, deviceUdid, "com.number.test",
                                [this] { return clock_.load(); });
    }

    void AdvanceMs(int64_t ms) { clock_ += ms; }

    // Counted merges at the puzzle's fastest pace; the game sends every 20th as a melon pass.
    void Merges(SealedTestClient& client, int count) {
        for (int i = 0; i < count; ++i) {
            AdvanceMs(500);
            ++merges_;
            int operateType = merges_ % 20 == 0 ? 1 : 2;
            auto reply = client.Send("/d/game/process", {{"operateType", operateType}});
            ASSERT_TRUE(reply.Ok()) << reply.status << " " << reply.text;
        }
    }

    std::filesystem::path dir_;
    std::atomic<int64_t> clock_{0};
    int workerThreads_ = 4;
    int merges_ = 0;
    ServerLimits limits_;
    ConnectionLimits connections_;
    int64_t walLimitBytes_ = ServerOptions{}.walLimitBytes;
    std::unique_ptr<Server> server_;
};

}  // namespace devserver::testing

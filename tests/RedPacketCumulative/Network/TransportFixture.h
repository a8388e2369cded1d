// A scene with a game loop at a fixed frame time, the ledger's transport on it, a fixed
// message key and a clock that moves one millisecond per read (so no two requests share
// a timestamp). Helpers seal replies the way the reward server does.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Routines/RoutineRunner.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "RedPacketCumulative/Melon/DeviceInfo.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/MessageSeal.h"
#include "RedPacketCumulative/Network/NetworkManager.h"

namespace redpacket::test {

class TransportFixture : public ::testing::Test {
  protected:
    static constexpr char kKey[] = "00112233445566778899AABBCCDDEEFF";
    static constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00 UTC
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void SetUp() override {
        ::setenv("NUMBER_MESSAGE_KEY", kKey, 1);
        engine::PlayerPrefs::DeleteAll();
        engine::Time::Reset();
        clock_ = kStartMs;
        KozuGames::Utils::GameUtils::SetClock([this] { return clock_.fetch_add(1); });
        RedPacketCumulative::DeviceInfo::Reset();
        ResetTransport();
        scene_ = std::make_unique<engine::Scene>();
        loop_ = std::make_unique<engine::GameLoop>(*scene_);
    }

    void TearDown() override {
        loop_.reset();
        scene_.reset();
        ResetTransport();
        RedPacketCumulative::RedEnvelopeManager::screen.showTips = nullptr;
        KozuGames::Utils::GameUtils::SetClock(nullptr);
        engine::PlayerPrefs::DeleteAll();
        ::unsetenv("NUMBER_MESSAGE_KEY");
    }

    static void ResetTransport() {
        using RedPacketCumulative::NetworkManager;
        NetworkManager::errorHandlerAction.Clear();
        NetworkManager::messageBuffer.reset();
        NetworkManager::isCloseNetwork = nullptr;
        NetworkManager::networkHost.reset();
        NetworkManager::SetIpTest(false, "");
    }

    RedPacketCumulative::RedEnvelopeManager* StartLedger(const std::string& baseUrl) {
        auto* ledger = RedPacketCumulative::RedEnvelopeManager::Instance();
        ledger->InitTransport(baseUrl);
        return ledger;
    }

    void Tick() { loop_->Tick(kFrameSeconds); }

    // Runs frames until `done` (with a short sleep so the servers' threads get to run);
    // false when it did not happen within `maxFrames`.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Every send routine on the ledger has ended.
    bool SendsFinished() {
        return scene_->routines().RunningCount(
                   RedPacketCumulative::RedEnvelopeManager::Instance()) == 0;
    }

    // Lets the game's HTTP client close its kept-alive connection to `baseUrl`, so that
    // stopping that server need not wait out the keep-alive.
    static void CloseConnectionTo(const std::string& baseUrl) {
        engine::HttpRequest request = engine::HttpRequest::Get(baseUrl + "/close");
        request.AddHeader("Connection", "close");
        engine::HttpClient::Main().Send(std::move(request));
        engine::HttpClient::Main().WaitAll(5);
    }

    static std::string Seal(const std::string& json, const std::string& timestamp) {
        return RedPacketCumulative::MessageSeal::Seal(json, kKey, timestamp);
    }

    std::atomic<int64_t> clock_{kStartMs};
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::GameLoop> loop_;
};

}  // namespace redpacket::test

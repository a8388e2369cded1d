// A 1080 x 1920 UI scene with the window framework, the scratch and slot templates, the
// scratch timers and, on demand, the local reward server with the ledger logged in to it.
// Framework windows the games hand over to but that are not theirs are stood in for by
// plain windows that only record that they opened.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../Engine/UI/UITestSupport.h"
#include "../Network/RecordingServer.h"
#include "DevServer/Server.h"
#include "Engine/Core/Time.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Frameworks/UIFramework/UIFrameworkTemplates.h"
#include "Frameworks/UIFramework/UIPanelLayout.h"
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/Melon/DeviceInfo.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/NetworkManager.h"
#include "RedPacketCumulative/Other/CashLayerTemplates.h"
#include "RedPacketCumulative/ScratchCard/ScratchTemplates.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"

namespace redpacket::test {

// Records the windows of other modules that the games open.
inline std::vector<std::string>& OpenedStandIns() {
    // The static local of an inline function is one list for the whole test program, so entries
    // outlive a test. Whoever waits for a window to open must clear it first; the fixture's
    // constructor does so, and tests that open windows repeatedly do it each round.
    static std::vector<std::string> opened;
    return opened;
}

template <const char* Name>
class StandInWindow : public kozu::uiframework::WindowBase {
  public:
    StandInWindow() : WindowBase(Name) {}
    // The name is recorded only after the base class has handled the load, so an entry means that
    // the window's template was found and loaded.
    void OnLoadSuccess() override {
        WindowBase::OnLoadSuccess();
        OpenedStandIns().push_back(Name);
    }
};
// These are named arrays because a string literal cannot be a template argument. The same
// constants name the UI templates in the constructor.
inline constexpr char kReceiveWindow[] = "ReceiveWindow";
inline constexpr char kWatchAdWindow[] = "WatchAdWindow";
using ReceiveStandIn = StandInWindow<kReceiveWindow>;
using WatchAdStandIn = StandInWindow<kWatchAdWindow>;

// The constructor prepares process-wide state (resources, preferences, clock, language, templates)
// and the destructor undoes it, so tests do not depend on their order. The server is optional:
// until StartServer() runs, ledger, server_ and proxy_ are null, and Sent() must not be called.
class CashGamesFixture : public engine::UIFixture {
  protected:
    // The client gets this key through the environment and the server through its options; the two
    // must stay equal.
    static constexpr char kKey[] = "00112233445566778899AABBCCDDEEFF";
    static constexpr int64_t kStartMs = 1767225600000;

    // The old root is saved in the initialiser list, before the body replaces it, so that the
    // destructor can put it back.
    CashGamesFixture() : savedRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(NUMBER_ASSETS_DIR);
        ::setenv("NUMBER_MESSAGE_KEY", kKey, 1);
        engine::PlayerPrefs::DeleteAll();
        // Each reading by the game moves the clock on by one millisecond, so two readings never
        // give the same time: the first returns kStartMs, the second kStartMs + 1. Neither frames
        // nor real time move it.
        KozuGames::Utils::GameUtils::SetClock([this] { return clock_.fetch_add(1); });
        RedPacketCumulative::DeviceInfo::Reset();
        ResetTransport();
        OpenedStandIns().clear();
        SetLanguage("en_US");
        frameworks::ui::UiFactory::RegisterSprites();
        frameworks::ui::WindowArt::RegisterSprites();
        kozu::uiframework::UIFrameworkTemplates::Register();
        RedPacketCumulative::LocalizationTemplates::Register();
        RedPacketCumulative::CashLayerTemplates::Register();
        RedPacketCumulative::ScratchTemplates::Register();
        RedPacketCumulative::LuckySlotsWindow::Register();
        for (const char* name : {kReceiveWindow, kWatchAdWindow}) {
            // The lambda keeps only the pointer. That holds because name points at one of the
            // static arrays above, which outlive the registration.
            engine::Resources::RegisterTemplate(
                std::string("UI/") + name, [name](engine::GameObject* parent) {
                    kozu::uiframework::UIPanelLayout layout(parent, name);
                    layout.root->AddComponent<kozu::uiframework::UICtrlBase>();
                    return layout.root;
                });
        }
        kozu::uiframework::GameUIManager::RegisterWindowClass<ReceiveStandIn>("ReceiveWindow");
        kozu::uiframework::GameUIManager::RegisterWindowClass<WatchAdStandIn>("WatchAdWindow");
        kozu::uiframework::ResourcesMgr::GetInstance()->SetLoadExtraPath("UI/");
        manager = kozu::uiframework::GameUIManager::GetInstance();
    }

    // The order matters: the windows go first, while the objects they may use still exist, then
    // the tweens, then the network, and last the global settings.
    ~CashGamesFixture() override {
        scene.Clear();
        engine::DOTween::Clear();
        // The recording hop forwards to the server's port, so it is taken down before the server.
        proxy_.reset();
        server_.reset();
        ResetTransport();
        RedPacketCumulative::RedEnvelopeManager::screen = {};
        // The installed clock captures this fixture, so it must be removed before clock_ is gone.
        KozuGames::Utils::GameUtils::SetClock(nullptr);
        KozuGames::Localization::DeviceLanguage::SetSource({});
        engine::Resources::Reset();
        engine::Resources::SetRoot(savedRoot_);
        frameworks::HolderResets::RunAll();
        engine::PlayerPrefs::DeleteAll();
        ::unsetenv("NUMBER_MESSAGE_KEY");
    }

    // The text is moved into the closure, so the source owns its copy and can be asked long after
    // the caller's string has gone.
    static void SetLanguage(std::string language) {
        KozuGames::Localization::DeviceLanguage::SetSource(
            [language = std::move(language)] { return language; });
    }

    // The transport's state is static. Clearing it both before and after a test keeps handlers,
    // buffers and the ledger's run from passing into the next one.
    static void ResetTransport() {
        using RedPacketCumulative::NetworkManager;
        NetworkManager::errorHandlerAction.Clear();
        NetworkManager::messageBuffer.reset();
        NetworkManager::isCloseNetwork = nullptr;
        NetworkManager::networkHost.reset();
        NetworkManager::SetIpTest(false, "");
        RedPacketCumulative::RedEnvelopeManager::Instance()->ResetRun();
    }

    // The local reward server (behind a recording hop) and the ledger logged in to it
    // with the full templates.
    void StartServer() {
        devserver::ServerOptions options;
        options.secretKey = kKey;
        options.seed = 11;
        options.workerThreads = 2;
        // The server reads the game's clock without advancing it, so both sides agree on the time.
        // It also has its own worker threads, hence the atomic.
        options.clockMs = [this] { return clock_.load(); };
        options.limits = devserver::ServerLimits::Unlimited();
        server_ = std::make_unique<devserver::Server>(options);
        std::string error;
        // A failed ASSERT only returns from the function it stands in, which is why this one has
        // to return void.
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The hop needs the server's port, so the server starts first. The ledger is then given
        // the hop's address, not the server's, or Sent() would count nothing.
        proxy_ = std::make_unique<RecordingServer>(RecordingServer::ForwardTo(server_->port()));
        ledger = RedPacketCumulative::RedEnvelopeManager::Instance();
        auto config = std::make_shared<KozuGames::Config::RedPacketConfig>();
        config->isOpenRedEnvelope = true;
        ledger->config = config;
        ledger->InitTransport(proxy_->BaseUrl());
        ledger->SendLoginMsg();
        // The login is answered over later frames. Waiting for the scratch page as well means
        // tests start with the card list already filled.
        ASSERT_TRUE(TickUntil(
            [this] { return ledger->IsLoginSuccess() && !ledger->scratchInfoPage.empty(); }));
    }

    // Requests sent to `path` ("d/receive") so far.
    int Sent(const std::string& path) const {
        int n = 0;
        // The whole target is compared, with two slashes in front: "d/receive" counts requests for
        // "//d/receive" and nothing longer.
        for (const RecordedRequest& r : proxy_->Requests())
            n += r.target == "//" + path ? 1 : 0;
        return n;
    }

    // The condition is tested before the first frame, so one that already holds costs no frame.
    // The real sleep of 1 ms gives the network threads time to work. The default limit of 3000
    // frames is 50 s of game time at 60 frames a second, but may be little more than 3 s of real
    // time.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more look, since the last frame may have met the condition.
        return done();
    }
    // Adding 0.5 rounds to the nearest frame: 0.01 s is 0.6 of a frame and runs one.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // A drag in y-up screen pixels through the event system, one frame per point.
    void Drag(const std::vector<engine::Vector2>& points) {
        // The list must hold at least one point, as front() of an empty vector is undefined. A
        // single point makes a press and release on the spot.
        Down(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i]);
        Up(points.back());
    }

    // Where an object's rectangle is drawn (y-up screen pixels), and its centre.
    static engine::Vector2 DrawnCentre(engine::GameObject* object) {
        // Corners 0 and 2 are diagonal opposites, so their average is the centre even when the
        // object is mirrored: (300, 200) and (100, 600) give (200, 400).
        const auto corners = object->transform()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    std::string savedRoot_;
    std::atomic<int64_t> clock_{kStartMs};
    kozu::uiframework::GameUIManager* manager = nullptr;
    RedPacketCumulative::RedEnvelopeManager* ledger = nullptr;
    std::unique_ptr<devserver::Server> server_;
    // Declared after server_, so that it is also destroyed first if the destructor's own reset did
    // not run.
    std::unique_ptr<RecordingServer> proxy_;
};

}  // namespace redpacket::test

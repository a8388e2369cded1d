// The full-screen ad overlay through the real pointer pipeline: it shows the SDK's ad on
// screen with its countdown, takes every tap while up (a click on the ad, never the game
// below), and offers its close button only once the ad may be closed.
#include "Optional/Max/MaxAdOverlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../../Engine/UI/UITestSupport.h"
#include "DevServer/Server.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/UI/Button.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {
namespace {

class MaxAdOverlayTest : public engine::UIFixture {
  protected:
    void SetUp() override {
        MaxSdk::Reset();
        devserver::ServerOptions options;
        options.secretKey = "0123456789abcdef0123456789abcdef";
        devserver::AdUnitSettings video;
        video.latencyMs = 0;
        video.seconds = 3;
        video.skippable = true;
        video.skipAfterSeconds = 1;
        options.adNetwork.emplace();
        options.adNetwork->units["video"] = video;
        server_ = std::make_unique<devserver::Server>(options);
        ASSERT_TRUE(server_->Start());
        MaxSdk::Instance().SetServerUrl(server_->BaseUrl() + "/ad");
        MaxSdk::Instance().InitializeSdk();

        // The game below: a button over the whole screen.
        engine::GameObject* game = MakeCanvas("Game");
        engine::UI::Image* board = MakeImage(game, "Board", {0, 0}, {1080, 1920});
        board->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
            [this] { ++boardTaps_; });
        MaxAdOverlay::Create();
    }
    void TearDown() override {
        MaxSdk::Reset();
        engine::HttpClient::CloseMain();
        server_.reset();
    }

    void ShowVideo() {
        MaxSdk& sdk = MaxSdk::Instance();
        sdk.LoadRewardedAd("video");
        for (int i = 0; i < 2000 && !sdk.IsRewardedAdReady("video"); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(sdk.IsRewardedAdReady("video"));
        sdk.ShowRewardedAd("video", "Revive");
        Frames(1);
    }

    bool Active(const char* path) {
        engine::GameObject* object = engine::GameObject::FindByPath(path);
        return object && object->activeInHierarchy();
    }

    std::unique_ptr<devserver::Server> server_;
    int boardTaps_ = 0;
};

TEST_F(MaxAdOverlayTest, AnAdTakesEveryTapAndClosesOnlyWhenItMay) {
    Click({540, 960});
    EXPECT_EQ(boardTaps_, 1);  // no ad: the game takes the tap
    EXPECT_FALSE(Active("MaxAdOverlay/Ad"));

    ShowVideo();
    ASSERT_TRUE(Active("MaxAdOverlay/Ad"));
    EXPECT_FALSE(Active("MaxAdOverlay/Ad/Close"));
    EXPECT_EQ(MaxAdOverlay::CountdownText(*MaxSdk::Instance().ShownAd()), "Reward in 3 s");
    Click({540, 960});
    Click({1080 - 110, 1920 - 110});  // where the close button will be
    EXPECT_EQ(boardTaps_, 1);
    EXPECT_EQ(MaxSdk::Instance().ShownAd()->clicks, 2);
    EXPECT_NE(MaxSdk::Instance().ShownAd(), nullptr);

    Frames(60);  // past the skip time
    ASSERT_TRUE(Active("MaxAdOverlay/Ad/Close"));
    Click({1080 - 110, 1920 - 110});
    EXPECT_EQ(MaxSdk::Instance().ShownAd(), nullptr);
    Frames(1);
    EXPECT_FALSE(Active("MaxAdOverlay/Ad"));
    Click({540, 960});
    EXPECT_EQ(boardTaps_, 2);
}

TEST(MaxAdOverlayText, TheCountdownSaysWhatTheUserWaitsFor) {
    struct Case {
        MaxAdFormat format;
        bool skippable;
        double elapsed;
        const char* text;
    } cases[] = {
        {MaxAdFormat::Rewarded, true, 0.2, "Reward in 15 s"},
        {MaxAdFormat::Rewarded, true, 14.5, "Reward in 1 s"},
        {MaxAdFormat::Rewarded, false, 15, "Reward granted"},
        {MaxAdFormat::Interstitial, true, 1.5, "Close in 4 s"},
        {MaxAdFormat::Interstitial, true, 6, "9 s"},
        {MaxAdFormat::Interstitial, false, 1.5, "14 s"},
        {MaxAdFormat::Interstitial, false, 15, ""},
    };
    for (const Case& c : cases) {
        MaxShownAd ad;
        ad.format = c.format;
        ad.creative.seconds = 15;
        ad.creative.skippable = c.skippable;
        ad.creative.skipAfterSeconds = 5;
        ad.elapsedSeconds = c.elapsed;
        ad.remainingSeconds = std::max(0.0, 15 - c.elapsed);
        ad.playing = ad.remainingSeconds > 0;
        ad.rewardGranted = !ad.playing && c.format == MaxAdFormat::Rewarded;
        ad.closable = !ad.playing || (c.skippable && c.elapsed >= 5);
        EXPECT_EQ(MaxAdOverlay::CountdownText(ad), c.text) << c.elapsed;
    }
}

}  // namespace
}  // namespace Optional::Max

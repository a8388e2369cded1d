// The full-screen ad overlay through the real pointer pipeline: it shows the SDK's ad on
// screen with its countdown, takes every tap while up (a click on the ad, never the game
// below), and offers its close button only once the ad may be closed.
#include "Optional/Max/MaxAdOverlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>
#include <thread>

#include "../../Engine/UI/UITestSupport.h"
#include "DevServer/Server.h"
#include "Engine/Core/Screen.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/UI/Button.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Optional/Max/MaxAdDump.h"
#include "Optional/Max/MaxSdk.h"
#include "Optional/Max/MaxViewAdOverlay.h"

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
        MaxViewAdOverlay::Create();
    }
    void TearDown() override {
        engine::Screen::SetDpi(160);
        KozuGames::ad::AdScreenState::Reset();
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

    // Waits (frame by frame) until the view has an ad, then lets the overlay draw it.
    void WaitForView(MaxAdFormat format, const std::string& unit) {
        MaxSdk& sdk = MaxSdk::Instance();
        for (int i = 0; i < 2000 && !(sdk.ViewAd(format, unit) && sdk.ViewAd(format, unit)->loaded);
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(sdk.ViewAd(format, unit)->loaded);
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

    EXPECT_FALSE(KozuGames::ad::AdScreenState::videoPlaying());
    ShowVideo();
    ASSERT_TRUE(Active("MaxAdOverlay/Ad"));
    EXPECT_TRUE(KozuGames::ad::AdScreenState::videoPlaying());  // the game's audio ducks
    EXPECT_FALSE(Active("MaxAdOverlay/Ad/Close"));
    EXPECT_EQ(MaxAdOverlay::CountdownText(*MaxSdk::Instance().ShownAd()), "Reward in 3 s");
    nlohmann::ordered_json dumped = MaxAdsOnScreen();
    ASSERT_EQ(dumped.size(), 1u) << dumped.dump();
    EXPECT_EQ(dumped[0]["kind"], "rewarded");
    EXPECT_EQ(dumped[0]["unit"], "video");
    EXPECT_NEAR(dumped[0]["remainingSeconds"].get<double>(), 3, 0.1);
    EXPECT_EQ(dumped[0]["closable"], false);
    Click({540, 960});
    Click({1080 - 110, 1920 - 110});  // where the close button will be
    EXPECT_EQ(boardTaps_, 1);
    EXPECT_EQ(MaxSdk::Instance().ShownAd()->clicks, 2);
    EXPECT_NE(MaxSdk::Instance().ShownAd(), nullptr);

    Frames(60);  // past the skip time
    ASSERT_TRUE(Active("MaxAdOverlay/Ad/Close"));
    EXPECT_EQ(MaxAdsOnScreen()[0]["closable"], true);
    Click({1080 - 110, 1920 - 110});
    EXPECT_EQ(MaxSdk::Instance().ShownAd(), nullptr);
    Frames(1);
    EXPECT_FALSE(Active("MaxAdOverlay/Ad"));
    EXPECT_FALSE(KozuGames::ad::AdScreenState::videoPlaying());
    EXPECT_TRUE(MaxAdsOnScreen().empty());
    Click({540, 960});
    EXPECT_EQ(boardTaps_, 2);
}

// The banner and the medium rectangle at twice the base density: drawn where the SDK puts
// them in device points, only while shown with an ad, their taps are their clicks and never
// the game's, and the banner tells the game how much room it takes.
TEST_F(MaxAdOverlayTest, BannerAndNativeSlotDrawWhereTheSdkSaysAndTakeTheirTaps) {
    using KozuGames::ad::AdScreenState;
    engine::Screen::SetDpi(320);
    MaxSdk& sdk = MaxSdk::Instance();
    int bannerClicks = 0, nativeClicks = 0;
    auto banner = sdk.Banner.OnAdClickedEvent.Subscribe(
        [&](const std::string&, const MaxAdInfo&) { ++bannerClicks; });
    auto native = sdk.MRec.OnAdClickedEvent.Subscribe(
        [&](const std::string&, const MaxAdInfo&) { ++nativeClicks; });

    sdk.CreateBanner("banner", MaxBannerPosition::BottomCenter);
    WaitForView(MaxAdFormat::Banner, "banner");
    EXPECT_FALSE(Active("MaxViewAdOverlay/Banner"));  // loaded, not shown yet
    EXPECT_EQ(AdScreenState::bannerPixels(), 0);
    sdk.ShowBanner("banner");
    Frames(1);
    ASSERT_TRUE(Active("MaxViewAdOverlay/Banner"));
    EXPECT_EQ(AdScreenState::bannerPixels(), 100);  // 50 dp
    EXPECT_TRUE(AdScreenState::bannerBottom());
    Click({540, 95});
    Click({540, 105});  // just above the strip: the game's
    Frames(2);
    EXPECT_EQ(bannerClicks, 1);
    EXPECT_EQ(boardTaps_, 1);

    sdk.CreateMRec("mrec", 100, 200);
    sdk.ShowMRec("mrec");
    WaitForView(MaxAdFormat::MRec, "mrec");
    ASSERT_TRUE(Active("MaxViewAdOverlay/Native"));
    // 600 x 500 px from (200, 400) below the top-left corner.
    for (engine::Vector2 inside : {engine::Vector2{205, 1515}, engine::Vector2{795, 1025}})
        Click(inside);
    Click({810, 1300});  // right of it
    Frames(2);
    EXPECT_EQ(nativeClicks, 2);
    EXPECT_EQ(boardTaps_, 2);
    EXPECT_EQ(MaxAdsOnScreen(), nlohmann::ordered_json::parse(R"([
        {"kind": "banner", "unit": "banner", "remainingSeconds": null, "closable": false},
        {"kind": "mrec", "unit": "mrec", "remainingSeconds": null, "closable": false}])"));

    sdk.HideBanner("banner");
    sdk.HideMRec("mrec");
    Frames(1);
    EXPECT_FALSE(Active("MaxViewAdOverlay/Banner"));
    EXPECT_FALSE(Active("MaxViewAdOverlay/Native"));
    EXPECT_EQ(AdScreenState::bannerPixels(), 0);
    Click({540, 50});
    Click({400, 1300});
    EXPECT_EQ(boardTaps_, 4);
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

// The scratch list, a card half scratched and the slots drawn by the real headless
// renderer with the game's fonts, in English and Arabic at 540 x 960 and 1080 x 1920.
// With NUMBER_SCREENSHOT_DIR set, each picture is also written there as a PNG (that is
// how docs/screenshots/ is made).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/ImageCodec.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIRenderer.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Frameworks/UIFramework/UIFrameworkTemplates.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchCard.h"
#include "RedPacketCumulative/ScratchCard/ScratchGameWindow.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanel.h"
#include "RedPacketCumulative/ScratchCard/ScratchTemplates.h"
#include "RedPacketCumulative/ScratchCard/ScratchWindow.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"

namespace redpacket::test {
namespace {

using namespace RedPacketCumulative;
using kozu::uiframework::GameUIManager;

// One picture format: each test run gets one of these as its parameter.
struct Shot {
    const char* language;
    int width, height;
};

// Unlike the other game tests, this one builds a platform with a real renderer, because it has to
// read pixels back. It needs no server: SetUp writes the ledger's data by hand, so the pictures
// show the same figures each time.
class CashGamesScreensTest : public ::testing::TestWithParam<Shot> {
  protected:
    void SetUp() override {
        const Shot shot = GetParam();
        engine::PlatformOptions options;
        options.headless = true;
        options.audio = false;
        options.width = shot.width;
        options.height = shot.height;
        platform_ = engine::CreatePlatform(options);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(platform_);
        engine::Screen::SetSize(shot.width, shot.height);
        engine::Time::Reset();
        // A fixed seed makes the random choices the same in each run, so pictures can be compared.
        engine::Random::InitState(5);
        engine::PlayerPrefs::DeleteAll();
        savedRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(NUMBER_ASSETS_DIR);
        engine::Resources::SetImageLoader(
            [this](const std::string& path) { return platform_->LoadImage(path); });
        // The language is copied into a string that the closure owns, because shot is gone when
        // SetUp returns.
        const std::string language = shot.language;
        KozuGames::Localization::DeviceLanguage::SetSource([language] { return language; });
        loop_ = std::make_unique<engine::GameLoop>(scene_);
        renderer_ = std::make_unique<engine::UIRenderer>(platform_->renderer(), platform_->text());
        renderer_->mode = engine::UIRenderer::Mode::OnRequest;
        // Capture() compares pixels with this colour's red and green, so a change here must be
        // made there too.
        renderer_->clearColor = engine::Color::FromRgba8(0x13, 0x18, 0x3a);
        loop_->AddSystem(&events_);
        loop_->AddSystem(renderer_.get());
        frameworks::ui::UiFactory::RegisterSprites();
        frameworks::ui::WindowArt::RegisterSprites();
        kozu::uiframework::UIFrameworkTemplates::Register();
        LocalizationTemplates::Register();
        ScratchTemplates::Register();
        LuckySlotsWindow::Register();
        kozu::uiframework::ResourcesMgr::GetInstance()->SetLoadExtraPath("UI/");

        auto* ledger = RedEnvelopeManager::Instance();
        ledger->ResetRun();
        CountryModel us;
        us.currencySymbol = "$";
        ledger->countryPage = {us};
        ledger->country = 0;
        // This list and the two below are parallel, one entry per card in the same order. The
        // fourth card alone has a free count of 0 and a restore time, 1725, so the list is drawn
        // with both kinds of row.
        ledger->scratchInfoPage = {ScratchInfoTemplate{1, 5, 600, 5, 1, 5, 4},
                                   ScratchInfoTemplate{2, 5, 900, 5, 3, 500, 5},
                                   ScratchInfoTemplate{3, 3, 1800, 3, 1, 20, 6},
                                   ScratchInfoTemplate{4, 3, 3600, 3, 3, 2000, 7}};
        ledger->scratchFreeCounts = {5, 2, 3, 0};
        ledger->scratchRestoreTimes = {0, 0, 0, 1725};
    }

    // The scene goes first, while the platform and the ledger its windows use still exist; the
    // shared settings are put back afterwards.
    void TearDown() override {
        scene_.Clear();
        engine::DOTween::Clear();
        RedEnvelopeManager::Instance()->ResetRun();
        KozuGames::Localization::DeviceLanguage::SetSource({});
        engine::Resources::Reset();
        engine::Resources::SetRoot(savedRoot_);
        frameworks::HolderResets::RunAll();
        engine::PlayerPrefs::DeleteAll();
        // The screen size is shared by the whole process, so a 540 x 960 shot must not leave its
        // size to later tests.
        engine::Screen::SetSize(1080, 1920);
    }

    // Steps the loop by a fixed sixtieth of a second without waiting in real time, so 0.5 s is 30
    // ticks however fast the machine is.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            loop_->Tick(1.0 / 60.0);
    }

    // Draws the screen; writes it as NAME_LANG[_WxH].png when asked to.
    void Capture(const std::string& name) {
        // The drawing has to come before ReadPixels(), which returns what the renderer last drew.
        renderer_->DrawSettled();
        engine::Image image = platform_->renderer().ReadPixels();
        ASSERT_EQ(image.width, GetParam().width);
        // Something besides the clear colour is on the screen.
        int drawn = 0;
        // Looks at every 97th pixel, four bytes each. At 540 x 960 that is 5345 samples of 518400
        // pixels. As 97 does not divide the width, the samples shift from row to row instead of
        // standing in columns. A pixel counts as drawn when its red or green differs from the
        // clear colour; blue is not compared.
        for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 97)
            drawn += image.rgba[i] != 0x13 || image.rgba[i + 1] != 0x18 ? 1 : 0;
        // More than 100 samples is about 2 percent of the small picture: enough to catch a blank
        // screen, and no check of what was drawn.
        EXPECT_GT(drawn, 100) << name;
        if (const char* dir = std::getenv("NUMBER_SCREENSHOT_DIR")) {
            // The small size has no suffix: "scratch" in English gives scratch_en_US.png at 540
            // and scratch_en_US_1080x1920.png at 1080.
            std::string file = std::string(dir) + "/" + name + "_" + GetParam().language;
            if (GetParam().width != 540)
                file += "_" + std::to_string(GetParam().width) + "x" +
                        std::to_string(GetParam().height);
            EXPECT_TRUE(engine::ImageCodec::SavePng(image, file + ".png"));
        }
    }

    // Declared first so that it is destroyed last: renderer_ is built on this platform's renderer
    // and text.
    std::unique_ptr<engine::Platform> platform_;
    // Declared before loop_, which is built on this scene and must go before it.
    engine::Scene scene_;
    std::unique_ptr<engine::GameLoop> loop_;
    std::unique_ptr<engine::UIRenderer> renderer_;
    engine::EventSystem events_;
    std::string savedRoot_;
};

// The three screens are taken one after another in one scene, and each window is closed before the
// next opens so that it cannot show up in the next picture.
TEST_P(CashGamesScreensTest, ScratchListHalfScratchedCardAndSlots) {
    auto* manager = GameUIManager::GetInstance();
    manager->Open("ScratchWindow");
    Seconds(0.5);
    Capture("scratch");
    manager->CloseUI<ScratchWindow>();

    auto* ledger = RedEnvelopeManager::Instance();
    // Set before the window opens, as the card is built from it. Of the nine numbers, 4 occurs
    // three times and the others once.
    ledger->scratchParams = ScratchParams{1, {4, 1, 4, 5, 6, 4, 7, 3, 8}, 1, 0.5f, 4};
    ScratchGameWindow::openPos = {0, 0, 0};
    auto game = manager->OpenUI<ScratchGameWindow>();
    Seconds(0.8);
    // Scratch the upper half in strokes, as a finger would.
    ScratchCard* surface = game->_panel->scratchArea->GetComponentInChildren<ScratchCard>();
    // The strokes below go straight to the card, not through the event system, and use these
    // corners as pointer positions.
    const auto c = surface->transform()->GetWorldCorners();
    // Mirrored in Arabic: the corners' x order flips.
    const float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
    // A fourteenth of the height serves as the distance between strokes and between the points of
    // a stroke.
    const float step = (c[2].y - c[0].y) / 14;
    engine::PointerEventData finger;
    finger.pointerId = 0;
    // The first stroke runs half a step below the top edge and the last one above the middle,
    // which makes seven. With a height of 280 the step is 20, and the strokes lie 10, 30 and so on
    // to 130 below the top; the next, at 150, would be past the middle at 140.
    for (float y = c[2].y - step / 2; y > (c[0].y + c[2].y) / 2; y -= step) {
        finger.position = {left + 4, y};
        surface->OnPointerDown(finger);
        for (float x = left; x <= right; x += step) {
            finger.position = {x, y};
            surface->OnDrag(finger);
        }
        // Lifting the finger after each row makes the next press a new stroke, not a continuation
        // of the last.
        surface->OnPointerUp(finger);
    }
    // The bounds are wide because the share depends on the brush as well as on the strokes.
    // Together they show that the strokes reached the card and that a good part of the cover is
    // left for the picture.
    EXPECT_GT(surface->mask().ErasedShare(), 0.3f);
    EXPECT_LT(surface->mask().ErasedShare(), 0.8f);
    Seconds(0.2);
    Capture("scratch_card");
    manager->CloseUI<ScratchGameWindow>();
    Seconds(0.1);

    // The symbol is set before the window opens, as the reels are to stop on it.
    ledger->tempGcSlots.resultIconId = 1;
    manager->OpenUI<LuckySlotsWindow>();
    Seconds(1.0);
    Capture("slots");
}

INSTANTIATE_TEST_SUITE_P(Shots, CashGamesScreensTest,
                         ::testing::Values(Shot{"en_US", 540, 960}, Shot{"ar_SA", 540, 960},
                                           Shot{"en_US", 1080, 1920}, Shot{"ar_SA", 1080, 1920}),
                         [](const auto& info) {
                             // A test name may not hold just any character, so only the two
                             // letters before the underscore are used: en540, ar540, en1080,
                             // ar1080. Names must be unique, so two languages with the same first
                             // two letters would clash at one width.
                             return std::string(info.param.language).substr(0, 2) +
                                    std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace redpacket::test

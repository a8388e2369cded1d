// Every screen and window of the puzzle, in every language a device can pick, on the
// screen shapes players have: each label shows its whole text in its box, nothing drawn is
// cut by a screen edge, and no two controls that take taps overlap. One process builds the
// scenes in turn, with the real fonts and line breaker; a window of another layer joins
// by adding a row to kWindows (or a state to CheckPanelStates). The cash layer is checked
// live: its panes on the game panel with long balances, its tip box and its three windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../../Engine/UI/UITestSupport.h"
#include "../../Support/GameSceneFixture.h"
#include "../../Support/LayoutCheck.h"
#include "Engine/Render/FontCatalog.h"
#include "Engine/Render/SdlTextRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UIRenderer.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/ResourcesMgr.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/Data/PropType.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/NumberMap.h"
#include "Number/Item/TouchItem.h"
#include "Number/Localization/LanguageLocalization.h"
#include "Number/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/NetworkManager.h"
#include "RedPacketCumulative/Other/TipsManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchGameWindow.h"
#include "RedPacketCumulative/ScratchCard/ScratchWindow.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"

namespace Number {
namespace {

using engine::GameObject;
using KozuGames::Localization::DeviceLanguage;
using RedPacketCumulative::RedEnvelopeManager;

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{540, 960}, {1080, 1920}, {1080, 2340}, {1280, 720}, {960, 960}};

// One device language per column of the text tables (no device reaches the Chinese one).
constexpr const char* kLanguages[] = {"en_US", "th_TH", "vi_VN",  "pt_BR", "es_ES",
                                      "ms_MY", "in_ID", "fil_PH", "tr_TR", "ar_SA"};

constexpr WindowType kWindows[] = {
    WindowType::Setting, WindowType::SetMold,  WindowType::NewNumber,  WindowType::LevelUp,
    WindowType::Revive,  WindowType::GameOver, WindowType::NoviceGuide};

class ScreenLayoutTest : public test::GameSceneFixture {
  protected:
    ScreenLayoutTest()
        : device(1080, 1920),
          fonts(device, engine::FontCatalog::Load(engine::FontCatalog::DefaultPath())),
          renderer(device, fonts) {
        renderer.mode = engine::UIRenderer::Mode::OnRequest;
        loop.AddSystem(&renderer);
    }
    ~ScreenLayoutTest() override { DeviceLanguage::SetSource({}); }

    // A fresh scene on a screen of this shape in this language: the login panel while it
    // loads is checked, then the scene runs past the loading bar.
    void Enter(Shape shape, const std::string& language, const std::string& where) {
        TearDownScene();
        engine::Screen::SetSize(shape.width, shape.height);
        device.Resize(shape.width, shape.height);
        DeviceLanguage::SetSource([language] { return language; });
        engine::PlayerPrefs::SetInt("new__player_kay", 1);
        Build();
        Seconds(0.5);
        Check(where + " login", "Canvas/LoginPanel");
        Seconds(1.5);
    }

    void TearDownScene() {
        if (!canvas)
            return;
        scene.Clear();
        engine::DOTween::Clear();
        KozuGames::Config::ConfigManager<GameConfig>::ResetInstance();
        KozuGames::Config::GameConfigHelper::Reset();
        engine::Resources::Reset();
        engine::PlayerPrefs::DeleteAll();
        GameManager::hooks = {};
        BoardOutlets::Reset();
        NumberItemLook::Reset();
        RedEnvelopeManager::Instance()->ResetRun();
        RedPacketCumulative::NetworkManager::Reset();
        canvas = nullptr;
    }

    void Check(const std::string& what, const char* screenPath) {
        renderer.DrawSettled();
        GameObject* screen = GameObject::FindByPath(screenPath);
        ASSERT_NE(screen, nullptr) << screenPath;
        check.where = what + ": ";
        EXPECT_GT(check.Screen(*screen), 0) << what << ": no label drawn";
    }
    void Check(const std::string& what, const kozu::uiframework::WindowBase& window) {
        renderer.DrawSettled();
        ASSERT_NE(window.panelRoot(), nullptr) << what;
        check.where = what + ": ";
        EXPECT_GT(check.Screen(*window.panelRoot()), 0) << what << ": no label drawn";
    }

    // The ledger live as after a login, with balances as long as a player meets (a
    // seven-figure amount in a currency written before it), the slot two-thirds on its way
    // and the scratch groups a server deals. No server answers: what it would send next
    // fails quietly on a closed port.
    void GoCashLive() {
        // The start-up's prefix for the window framework's panels.
        kozu::uiframework::ResourcesMgr::GetInstance()->SetLoadExtraPath("UI/");
        auto* ledger = RedEnvelopeManager::Instance();
        auto config = std::make_shared<KozuGames::Config::RedPacketConfig>();
        config->isOpenRedEnvelope = true;
        ledger->config = config;
        ledger->InitTransport("http://127.0.0.1:9");
        ledger->countryPage = {{0, "ID", "Rp ", 0}};
        ledger->slotPage.assign(3, RedPacketCumulative::SlotModel{});
        for (auto& step : ledger->slotPage)
            step.condition = 10;
        RedEnvelopeManager::SetMaxMergeCount(10);
        RedPacketCumulative::GCLogin reply;
        reply.id = 42;
        reply.currentMoney = 1234567.89f;
        reply.currentMoneyStr = "1,234,567.89";
        reply.currentGold = 9999999;
        reply.curThirdCoins = 9999999;
        reply.slotConditionProgress = 7;
        ledger->LoginHandle(reply);
        ledger->scratchInfoPage = {{1, 5, 600, 5, 1, 5, 4},
                                   {2, 5, 900, 5, 3, 500, 5},
                                   {3, 3, 1800, 3, 1, 20, 6},
                                   {4, 3, 3600, 3, 3, 2000, 7}};
        ledger->scratchFreeCounts = {5, 2, 3, 0};
        ledger->scratchRestoreTimes = {0, 0, 0, 35999};
        Seconds(0.3);
    }

    void CheckCash(const std::string& where) {
        GoCashLive();
        Check(where + " cash panel", "Canvas/GamePanel");
        auto* tips = RedPacketCumulative::TipsManager::Instance();
        ASSERT_NE(tips, nullptr);
        tips->ShowTips(
            RedPacketCumulative::LanguageLocalizationManager::GetInstance()->GetString("网络失败"));
        Seconds(0.5);
        Check(where + " tip", "Canvas/RedTips");
        Seconds(1.5);

        auto* manager = kozu::uiframework::GameUIManager::GetInstance();
        auto list = manager->OpenUI<RedPacketCumulative::ScratchWindow>();
        Seconds(0.5);
        Check(where + " ScratchWindow", *list);
        manager->CloseUI<RedPacketCumulative::ScratchWindow>();
        Seconds(0.1);

        RedEnvelopeManager::Instance()->scratchParams = {
            1, {4, 1, 4, 5, 6, 4, 7, 3, 8}, 1, 0.5f, 4};
        RedPacketCumulative::ScratchGameWindow::openPos = {0, 0, 0};
        auto card = manager->OpenUI<RedPacketCumulative::ScratchGameWindow>();
        Seconds(0.8);
        Check(where + " ScratchGameWindow", *card);
        manager->CloseUI<RedPacketCumulative::ScratchGameWindow>();
        Seconds(0.1);

        RedEnvelopeManager::Instance()->tempGcSlots.resultIconId = 1;
        auto slots = manager->OpenUI<RedPacketCumulative::LuckySlotsWindow>();
        Seconds(1.0);
        Check(where + " LuckySlotsWindow", *slots);
    }

    // The panel as play shows it: big numbers, and each prop armed in turn.
    void CheckPanelStates(const std::string& where) {
        panel->ShowScore(1234567);
        panel->ShowHighestScore(12345678);
        panel->ShowGold(9999999);
        panel->ShowNumber(17);  // next goal 2^18
        Check(where + " panel", "Canvas/GamePanel");
        panel->SetPropClickStatus(false);
        panel->SetPropStatus(PropType::PopOne);
        Check(where + " hammer armed", "Canvas/GamePanel");
        panel->SetPropStatus(PropType::Change);
        panel->SetReplaceTarget(5, 21);  // 128K .. 2048K
        Check(where + " replace armed", "Canvas/GamePanel");
        panel->SetReplaceTarget(-1, 0);
        panel->SetPropStatus(PropType::None);
        panel->SetPropClickStatus(true);
    }

    void CheckWindows(const std::string& where) {
        for (WindowType type : kWindows) {
            data->gameConfig.set_HighestId(17);  // the new-number card at 2^17
            WindowBase* window = view->ShowWindow(type);
            ASSERT_NE(window, nullptr);
            Seconds(0.6);
            Check(where + " " + window->gameObject()->name(),
                  ("Canvas/" + window->gameObject()->name()).c_str());
            view->HideWindow(type);
            Seconds(0.6);
        }
    }

    engine::RecordingDevice device;
    engine::SdlTextRenderer fonts;
    engine::UIRenderer renderer;
    test::LayoutCheck check;
};

TEST_F(ScreenLayoutTest, EveryScreenFitsEveryShapeInEveryLanguage) {
    for (Shape shape : kShapes) {
        for (const char* language : kLanguages) {
            const std::string where =
                std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + language;
            Enter(shape, language, where);
            CheckPanelStates(where);
            CheckWindows(where);
            CheckCash(where);
        }
    }
    // A window resized after the start, from tall to wide and back to tall.
    Enter({1080, 1920}, "en_US", "1080x1920 before resizing");
    for (Shape shape : {Shape{1280, 720}, Shape{1080, 2340}}) {
        engine::Screen::SetSize(shape.width, shape.height);
        device.Resize(shape.width, shape.height);
        Seconds(0.1);
        Check("resized to " + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                  " panel",
              "Canvas/GamePanel");
    }
    std::string report;
    for (const std::string& fault : check.faults)
        report += fault + "\n";
    EXPECT_TRUE(check.faults.empty()) << check.faults.size() << " faults:\n" << report;
}

// With a banner strip at the bottom or the top, on the common phone shapes and densities:
// the panel shrinks so the board, the props, the cash rows and the top bar stay clear of it
// and whole on screen, nothing overlaps, and a tap still finds the cell under it.
TEST_F(ScreenLayoutTest, TheBannerNeverCoversTheBoardPropsOrCashPanes) {
    const char* kClear[] = {"Canvas/GamePanel/GameContent/BoxBg",
                            "Canvas/GamePanel/Bottom",
                            "Canvas/GamePanel/RedPanes/Top",
                            "Canvas/GamePanel/RedPanes/Center",
                            "Canvas/GamePanel/Top",
                            "Canvas/GamePanel/Mask/HintBox"};
    for (Shape shape : {Shape{540, 960}, Shape{1080, 1920}}) {
        Enter(shape, "en_US", "banner");
        for (float bannerPixels : {50.0f, 150.0f}) {  // 50 dp at density 1 and 3
            for (bool bottom : {true, false}) {
                const std::string where = std::to_string(shape.width) + "x" +
                                          std::to_string(shape.height) + " banner " +
                                          std::to_string(static_cast<int>(bannerPixels)) +
                                          (bottom ? " px bottom" : " px top");
                KozuGames::ad::AdScreenState::SetBanner(bannerPixels, bottom);
                Seconds(0.1);
                const float stripLow = bottom ? 0 : static_cast<float>(shape.height) - bannerPixels;
                const float stripHigh = stripLow + bannerPixels;
                for (const char* path : kClear) {
                    GameObject* object = GameObject::FindByPath(path);
                    ASSERT_NE(object, nullptr) << path;
                    const test::ScreenBox box = test::BoxOf(*object);
                    const float slack = test::LayoutCheck::kSlack;
                    EXPECT_TRUE(box.top <= stripLow + slack || box.bottom >= stripHigh - slack)
                        << where << ": " << path << " spans " << box.bottom << ".." << box.top;
                    EXPECT_GE(box.bottom, -slack) << where << ": " << path;
                    EXPECT_LE(box.top, shape.height + slack) << where << ": " << path;
                }
                CheckPanelStates(where);

                // The centre of each corner cell and of one inside maps back to that cell.
                GameMainContent* game = panel->game;
                engine::RectTransform* box = game->box->transform();
                for (auto [x, y] : {std::pair{0, 0}, std::pair{NumberMap::MaxX - 1, 0},
                                    std::pair{2, NumberMap::MaxY - 1}}) {
                    const engine::Vector2 at = box->TransformPoint(game->CellPosition(x, y));
                    const UiIndex index = game->touch->GetIndex(at);
                    EXPECT_EQ(index.x, x) << where;
                    EXPECT_EQ(index.y, y) << where;
                }
            }
        }
        KozuGames::ad::AdScreenState::Reset();
    }
    std::string report;
    for (const std::string& fault : check.faults)
        report += fault + "\n";
    EXPECT_TRUE(check.faults.empty()) << check.faults.size() << " faults:\n" << report;
}

// The check itself, on a screen with one fault of each kind and a control that is fine.
class LayoutCheckTest : public engine::UIFixture {};

TEST_F(LayoutCheckTest, NamesEachFaultByPathAndPassesWhatFits) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto button = [&](const char* name, engine::Vector2 at) {
        engine::UI::Image* face = MakeImage(canvas, name, at, {200, 100});
        face->gameObject()->AddComponent<engine::Button>();
        return face->gameObject();
    };
    auto label = [&](GameObject* parent, const char* content, engine::Vector2 box) {
        GameObject* object = GameObject::Create("Text", parent);
        object->transform()->set_sizeDelta(box);
        auto* text = object->AddComponent<engine::Text>();
        text->set_fontSize(40);
        text->set_text(content);
        text->raycastTarget = false;
    };
    label(button("Fine", {-300, 600}), "OK", {180, 80});
    label(button("Cramped", {300, 600}), "far too long for this", {180, 80});
    button("Under", {0, 0});
    button("Over", {100, 40});
    MakeImage(canvas, "Edge", {-500, -700}, {200, 100});
    Frames(1);

    test::LayoutCheck check;
    EXPECT_EQ(check.Screen(*canvas), 2);
    const std::vector<std::string> expected = {
        "Canvas/Cramped/Text: text \"far too long for this\" does not fit its box",
        "Canvas/Under: takes taps over Canvas/Over",
        "Canvas/Edge: lies partly off screen",
    };
    ASSERT_EQ(check.faults.size(), expected.size()) << ::testing::PrintToString(check.faults);
    for (const std::string& fault : expected) {
        EXPECT_TRUE(std::any_of(check.faults.begin(), check.faults.end(),
                                [&](const std::string& f) { return f.starts_with(fault); }))
            << fault;
    }
}

}  // namespace
}  // namespace Number

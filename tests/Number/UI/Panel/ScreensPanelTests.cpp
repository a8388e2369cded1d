// The login panel's timeline and stored choices, and the game panel's prop buttons, level
// bar and texts, in the assembled scene.
#include <gtest/gtest.h>
#include "Number/Manager/TextLookup.h"

#include "../../Support/GameSceneFixture.h"
#include "Engine/Core/Screen.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Item/PropNumberItem.h"
#include "Number/UI/Panel/LevelBarItem.h"
#include "Number/UI/Panel/PropItem.h"

namespace Number {
namespace {

using engine::GameObject;
using Names = std::vector<std::string>;

// The waits in these tests add up from Build, and they hinge on a load of roughly 1.2 s: waits of
// 1.25 to 1.5 s mean the bar has run out, shorter ones look at the panel while it still loads. A
// change to the load time moves all of them.
class LoginPanelTest : public test::GameSceneFixture {};

TEST_F(LoginPanelTest, TheLoadingBarFillsInLoadTimeThenTheGamePanelOpens) {
    Build();
    EXPECT_EQ(ActivePanelNames(), (Names{"BackgroundPanel"}));
    // The packaged configuration is applied on the first frames; the panel then loads.
    Seconds(0.1);
    // Login set with needLogin clear is the path that asks nothing, which is why the bar shows
    // here and the login button does not.
    EXPECT_EQ(ActivePanelNames(), (Names{"BackgroundPanel", "LoginPanel"}));
    EXPECT_TRUE(data->loginConfig.login);
    EXPECT_FALSE(data->loginConfig.needLogin);
    EXPECT_TRUE(GameObject::FindByPath("Canvas/LoginPanel/ScrollBar")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath("Canvas/LoginPanel/WcLogin")->activeSelf());
    // Only the gain from this point is compared, so the progress made during the first 0.1 s does
    // not matter.
    const float start = login->bar->fillAmount();
    Seconds(0.6);
    // Half the bar in 0.6 s means about 1.2 s for all of it. The tolerance accepts a gain of 0.4
    // to 0.6, a full load of 1.0 to 1.5 s.
    EXPECT_NEAR(login->bar->fillAmount() - start, 0.5f, 0.1f);
    EXPECT_EQ(ActivePanelNames(), (Names{"BackgroundPanel", "LoginPanel"}));
    Seconds(0.6);
    EXPECT_EQ(ActivePanelNames(), (Names{"BackgroundPanel", "GamePanel"}));
    EXPECT_FALSE(data->loginConfig.isTourist);
    EXPECT_EQ(GameObject::FindByPath("Canvas/GamePanel/Top/GoldBox/Gold")
                  ->GetComponent<engine::Text>()
                  ->text(),
              "0");
}

TEST_F(LoginPanelTest, ANewPlayerGetsTheGuideOnceTheGamePanelOpens) {
    // Cleared before Build so that the scene starts with no stored value for this key; the guide
    // must then wait for the game panel and not open over the loading bar.
    engine::PlayerPrefs::DeleteKey(SavedKeys::NewPlayerKey);
    Build();
    Seconds(1.0);
    EXPECT_TRUE(ActiveWindowNames().empty());
    Seconds(0.5);
    EXPECT_EQ(ActivePanelNames(), (Names{"BackgroundPanel", "GamePanel"}));
    EXPECT_EQ(ActiveWindowNames(), (Names{"NoviceGuideWindow"}));
}

TEST_F(LoginPanelTest, AskedToLogInItWaitsForTheAgreementThenTheGuestLogin) {
    Build();
    Seconds(1.5);  // the configuration's own login has finished
    // Passing true asks for a login again, which swaps the bar for the two login buttons. It has
    // to come after the first login has ended, or that run would still own the panel.
    game->Login(true);
    Seconds(0.1);
    EXPECT_TRUE(GameObject::FindByPath("Canvas/LoginPanel/WcLogin")->activeSelf());
    EXPECT_TRUE(GameObject::FindByPath("Canvas/LoginPanel/TouristLogin")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath("Canvas/LoginPanel/ScrollBar")->activeSelf());

    // Unticked agreement: only the toast.
    Tap("Canvas/LoginPanel/TouristLogin");
    EXPECT_EQ(Toast(), PuzzleText("请先同意用户协议和隐私政策"));
    // Still -1, since neither button has stored its choice: the account button writes 0 and the
    // guest button writes 1.
    EXPECT_EQ(Pref(SavedKeys::TouristLoginKey), -1);
    EXPECT_FALSE(data->loginConfig.touristLogin);

    Tap("Canvas/LoginPanel/Agreement/Box");
    // A ticked agreement is stored as 0, not 1, so a check for a non-zero value would read it the
    // wrong way round.
    EXPECT_EQ(Pref(SavedKeys::AgreeWithProtocol), 0);
    Tap("Canvas/LoginPanel/WcLogin");
    EXPECT_EQ(Pref(SavedKeys::TouristLoginKey), 0);  // account login: stored, nothing else
    Tap("Canvas/LoginPanel/TouristLogin");
    // The guest choice replaces the 0 that the account button stored just before, and it alone
    // starts the loading bar.
    EXPECT_EQ(Pref(SavedKeys::TouristLoginKey), 1);
    EXPECT_TRUE(data->loginConfig.touristLogin);
    Seconds(1.3);
    EXPECT_EQ(ActivePanelNames(), (Names{"BackgroundPanel", "GamePanel"}));
    EXPECT_TRUE(data->loginConfig.isTourist);

    Tap("Canvas/LoginPanel/Agreement/Box");  // the panel is gone: nothing changes
    // A tap that still reached the box would have toggled the agreement away from 0.
    EXPECT_EQ(Pref(SavedKeys::AgreeWithProtocol), 0);
}

TEST_F(LoginPanelTest, AStoredGuestLoginSkipsTheButtonsWhenTheCashLayerIsOff) {
    // Both choices are stored before Build, as an earlier run would have left them: 1 for the
    // guest login and 0 for the ticked agreement. No button is tapped in this test, so the toast
    // and touristLogin can come only from these values.
    engine::PlayerPrefs::SetInt(SavedKeys::TouristLoginKey, 1);
    engine::PlayerPrefs::SetInt(SavedKeys::AgreeWithProtocol, 0);
    Build();
    Seconds(0.1);
    EXPECT_EQ(Toast(), PuzzleText("游客登录"));
    EXPECT_TRUE(data->loginConfig.touristLogin);
    Seconds(1.3);
    EXPECT_EQ(ActivePanelNames(), (Names{"BackgroundPanel", "GamePanel"}));
}

TEST_F(LoginPanelTest, WithTheCashLayerOnTheGuestButtonStaysHidden) {
    // The guest choice is stored here too, so the test also shows that it does not bring the
    // button back once the cash layer is on.
    engine::PlayerPrefs::SetInt(SavedKeys::TouristLoginKey, 1);
    Build(kCashOn);
    Seconds(1.5);
    game->Login(true);
    Seconds(0.1);
    EXPECT_TRUE(GameObject::FindByPath("Canvas/LoginPanel/WcLogin")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath("Canvas/LoginPanel/TouristLogin")->activeSelf());
}

TEST_F(LoginPanelTest, ABarFilledWithoutALoginAsksAgain) {
    Build();
    Seconds(1.5);
    // The panel closed when the game panel opened, so it is shown again by hand. The login state
    // is then emptied before ToLoading, because the configuration's own login had set it and the
    // bar would otherwise end in the game panel.
    login->gameObject()->SetActive(true);
    data->loginConfig = {};
    login->ToLoading();
    Seconds(1.25);
    EXPECT_EQ(Toast(), PuzzleText("请重新登录"));
    EXPECT_TRUE(data->loginConfig.needLogin);
    EXPECT_TRUE(GameObject::FindByPath("Canvas/LoginPanel/WcLogin")->activeSelf());
}

class GamePanelTest : public test::GameSceneFixture {
  protected:
    // The name must be that of a direct child of Bottom which carries a PropItem, since the lookup
    // result is used at once.
    PropItem* Prop(const char* name) {
        return GameObject::FindByPath(std::string("Canvas/GamePanel/Bottom/") + name)
            ->GetComponent<PropItem>();
    }
};

TEST_F(GamePanelTest, PropsShowTheVideoMarkBelowTheirPrice) {
    BuildAndEnter();
    // One coin either side of the price of 500: 499 shows the video mark, 500 the coin price.
    for (int gold : {499, 500}) {
        // Zeroed on each pass so that AddGold lands exactly on the tested amount; without it the
        // second pass would hold 999. No frames run before the checks, so the marks must change
        // within AddGold itself.
        data->gameConfig.set_Gold(0);
        game->AddGold(gold);
        for (const char* name : {"PropRandom", "PropChange", "PropPopOne"}) {
            EXPECT_EQ(Prop(name)->video->activeSelf(), gold < 500) << name << " " << gold;
            EXPECT_EQ(Prop(name)->coin->activeSelf(), gold >= 500) << name << " " << gold;
        }
    }
}

TEST_F(GamePanelTest, WithVideosOffAPropIsArmedForFreeAndTheCloseButtonDisarmsIt) {
    BuildAndEnter();
    Tap("Canvas/GamePanel/Bottom/PropPopOne");
    EXPECT_TRUE(GameObject::FindByPath("Canvas/GamePanel/Mask")->activeSelf());
    EXPECT_EQ(panel->propHint->text(), PuzzleText("消除道具"));
    // While one prop is armed the other props and the settings button are locked; closing the hint
    // must release both, or the panel would stay dead to taps.
    EXPECT_FALSE(Prop("PropRandom")->allowTouch);
    EXPECT_FALSE(panel->setting->click);
    Tap("Canvas/GamePanel/Mask/HintBox/CloseBtn");
    EXPECT_FALSE(GameObject::FindByPath("Canvas/GamePanel/Mask")->activeSelf());
    EXPECT_TRUE(Prop("PropRandom")->allowTouch);
    EXPECT_TRUE(panel->setting->click);
}

TEST_F(GamePanelTest, WithVideosOnAPropWaitsForTheRewardedVideo) {
    auto ads = std::make_shared<test::RecordingAdManager>();
    // Installed before the scene is built; the test keeps its own pointer to the same object, to
    // end the video and to change its readiness later.
    LocalAdManager::SetAdManager(ads);
    GameSceneOptions options;
    options.adShow = true;
    BuildAndEnter(kCashOff, options);
    Tap("Canvas/GamePanel/Bottom/PropChange");
    // Comparing the whole list also proves that a single tap asks for one video and no more.
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"prop"}));
    EXPECT_FALSE(GameObject::FindByPath("Canvas/GamePanel/Mask")->activeSelf());
    // The mask was still hidden while the video ran, so it is the reward, not the tap, that arms
    // the prop.
    ads->CloseWithReward();
    EXPECT_TRUE(GameObject::FindByPath("Canvas/GamePanel/Mask")->activeSelf());
    EXPECT_EQ(panel->propHint->text(), PuzzleText("替换道具"));

    // No video ready: the tip, and the prop stays unarmed.
    Tap("Canvas/GamePanel/Mask/HintBox/CloseBtn");
    ads->ready = false;
    Tap("Canvas/GamePanel/Bottom/PropPopOne");
    EXPECT_EQ(Toast(), CashText("视频失败"));
    EXPECT_FALSE(GameObject::FindByPath("Canvas/GamePanel/Mask")->activeSelf());
}

TEST_F(GamePanelTest, LevelBarFillsResetsAndGrowsOnALevelRise) {
    BuildAndEnter();
    LevelBarItem* bar = panel->levelBar;
    bar->SetLevel(3, 0.5f);
    Seconds(0.3);
    EXPECT_EQ(bar->left->text(), "3");
    EXPECT_EQ(bar->right->text(), "4");
    // The width is 48 when empty plus up to 744 for the fill: 420 at one half, 792 when full.
    EXPECT_FLOAT_EQ(bar->bar->sizeDelta().x, 48 + 744 * 0.5f);
    bar->SetLevel(4, 0.25f);
    Seconds(0.08);
    // The new level's own width is 234, below the 420 the bar starts from. Being past 494.4 this
    // early shows that it first runs toward full instead of shrinking straight to the new value.
    EXPECT_GT(bar->bar->sizeDelta().x, 48 + 744 * 0.6f);  // first toward full
    Seconds(0.27);
    EXPECT_EQ(bar->left->text(), "4");
    EXPECT_FLOAT_EQ(bar->bar->sizeDelta().x, 48 + 744 * 0.25f);
    // The bar's height must be back at 42 once the rise has ended; the exact comparisons need the
    // tweens to be finished by now, 0.35 s after SetLevel.
    EXPECT_FLOAT_EQ(bar->bar->sizeDelta().y, 42);
}

TEST_F(GamePanelTest, TheReplaceListOffersTheFiveIdsUpToTheTarget) {
    BuildAndEnter();
    // The second argument is the last id offered and the list counts back from it: 8 - 4 = 4,
    // giving 4 to 8. The first is the id of the tile being replaced, which stays in the list but
    // cannot be picked.
    panel->SetReplaceTarget(6, 8);  // highest id 12: ids 4..8, the tile's own id 6 disabled
    GameObject* list = GameObject::FindByPath("Canvas/GamePanel/ItemList");
    ASSERT_TRUE(list->activeSelf());
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) {
        auto* item = list->GetChild(i)->GetComponent<PropNumberItem>();
        ids.push_back(item->typeId());
        EXPECT_EQ(item->btn->interactable(), item->typeId() != 6);
    }
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 6, 7, 8}));
    // A negative target closes the list.
    panel->SetReplaceTarget(-1, -1);
    EXPECT_FALSE(list->activeSelf());
}

TEST_F(GamePanelTest, CoinsFlyAndTheEndActionFollowsTheLastOne) {
    BuildAndEnter();
    int ended = 0;
    view->MoveGold(panel->setting->transform()->position(), 100, [&] { ++ended; });
    Seconds(0.05);
    // Counts the coins in flight by name among the panel's direct children, so it depends on coins
    // being parented there and removed on landing.
    const auto coins = [&] {
        int n = 0;
        for (const auto& child : panel->gameObject()->children())
            n += child->name() == "FlyCoin";
        return n;
    };
    Seconds(0.5);
    const int launched = coins();
    // Either count is accepted, as the number in flight at this moment is not fixed.
    EXPECT_TRUE(launched == 4 || launched == 5) << launched;
    Seconds(1.2);
    // Exactly one call: an action run for each coin would have given four or more.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(coins(), 0);
}

// The board, the props, the puzzle's head-up display and every cash pane are fully on the
// screen and none covers another, at both phone sizes the game is laid out for.
class GamePanelLayoutTest : public GamePanelTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GamePanelLayoutTest, BoardPropsAndEveryCashPaneAreVisibleAndApart) {
    const std::vector<std::string> parts = {"GameContent/BoxBg",
                                            "Bottom/PropRandom",
                                            "Bottom/PropChange",
                                            "Bottom/PropPopOne",
                                            "Top/Setting",
                                            "Top/Award",
                                            "Top/GoldBox",
                                            "Scores/ScoreBox",
                                            "Scores/BestBox",
                                            "Scores/NumberShow",
                                            "Scores/NumberShow/Title",
                                            "LevelBar/BarBg",
                                            "LevelBar/LeftBadge",
                                            "LevelBar/RightBadge",
                                            "RedPanes/Top/MoneyPane",
                                            "RedPanes/Top/MelonPane",
                                            "RedPanes/Top/ThirdCoinPane",
                                            "RedPanes/Center/MoneyPanel",
                                            "RedPanes/Center/Cumulative",
                                            "RedPanes/Center/TimeGold"};
    // Edges in screen pixels with y growing upward, so bottom is the smaller value.
    struct Box {
        std::string name;
        float left, bottom, right, top;
    };
    {
        const auto [width, height] = GetParam();
        // Set before the scene is built, so that the layout is made for this size from the start.
        engine::Screen::SetSize(width, height);
        BuildAndEnter();
        std::vector<Box> boxes;
        for (const std::string& part : parts) {
            GameObject* object = GameObject::FindByPath("Canvas/GamePanel/" + part);
            ASSERT_NE(object, nullptr) << part;
            object->SetActive(true);  // the panes are laid out whether shown or not
            // Corner 0 is the bottom left and corner 2 the top right; these two are enough for an
            // upright box.
            const auto corners = object->transform()->GetWorldCorners();
            boxes.push_back({part, corners[0].x, corners[0].y, corners[2].x, corners[2].y});
        }
        for (const Box& box : boxes) {
            EXPECT_GE(box.left, 0) << box.name;
            EXPECT_GE(box.bottom, 0) << box.name;
            EXPECT_LE(box.right, static_cast<float>(width)) << box.name;
            EXPECT_LE(box.top, static_cast<float>(height)) << box.name;
        }
        // Starting j after i compares each pair once and never a box with itself.
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // Only the later name is tested as the child, so a parent must stand before its
                // children in the list, as Scores/NumberShow does before its Title. The added
                // slash keeps a sibling whose name merely begins the same way from being skipped.
                if (b.name.starts_with(a.name + "/"))
                    continue;  // a part and its own child
                // Boxes are apart when one lies wholly beside, above or below the other. Shared
                // edges count as apart: a right edge at 100 and a left edge at 100 pass.
                const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom ||
                                   b.top <= a.bottom;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
        }
    }
}

// Each size runs as its own test with a fresh fixture, so no scene carries over from one to the
// other.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, GamePanelLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
}  // namespace Number

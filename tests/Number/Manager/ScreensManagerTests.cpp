// The game session's start-up, gold, progress feed and rating prompt; the sound switches;
// the ad facade's reward paths; the toasts.
#include <gtest/gtest.h>
#include "Number/Manager/TextLookup.h"

#include "../Support/GameSceneFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "Number/Game/GameMainContent.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/BackgroundMusic.h"
#include "Number/Red/GameConfigManager.h"

namespace Number {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Calls = std::vector<std::string>;

class GameManagerTest : public test::GameSceneFixture {};

// The callbacks note what was already done at the moment they ran, and the notes become part of
// the compared strings. The order is therefore checked from inside the start-up, not from its end
// state.
TEST_F(GameManagerTest, StartUpRunsInItsOrder) {
    Calls calls;
    engine::LogCapture log;
    // Subscribed before Build, because the event fires during it. A canvas width above 0 serves as
    // the sign that the view configuration has been initialised.
    auto login = KozuGames::KozuBroadcastEvent::KZLoginEvent.Subscribe([&] {
        const bool configStarted = log.Contains("Start Load Config!");
        const bool dataLoaded = GameDataManager::Instance()->viewConfig.realSize.x > 0;
        calls.push_back(std::string("login event") + (configStarted ? " after config" : "") +
                        (dataLoaded ? " after data" : ""));
    });
    GameManager::hooks.setLoadExtraPath = [&](const std::string& path) {
        const bool dataLoaded = GameDataManager::Instance()->viewConfig.realSize.x > 0;
        const bool soundSeeded = PlayerPrefs::HasKey(SavedKeys::SoundIsOnKey);
        calls.push_back("path " + path + (dataLoaded ? " after data" : "") +
                        (soundSeeded ? " after sound" : ""));
    };
    Build();
    // The callback refers to locals of this test, so the subscription ends before they do.
    login->Release();
    // The missing suffixes matter as much as the words: the login event comes after the
    // configuration load has begun but before the data is there, and the path is set before both
    // data and sound.
    EXPECT_EQ(calls, (Calls{"login event after config", "path UI/"}));
    // Then progress, sound, screens, pool.
    EXPECT_GT(data->viewConfig.realSize.x, 0);
    EXPECT_FALSE(AudioManager::Instance()->soundSource.mute);  // no stored switch: on
    EXPECT_NE(view->GetPanel(PanelType::Login), nullptr);
    EXPECT_NE(game->pool, nullptr);
    // The board is built on start, the panels wait for the configuration.
    Seconds(0.02);
    EXPECT_NE(game->_game, nullptr);
    EXPECT_FALSE(data->loginConfig.login);
}

// The login flag is set within a tenth of a second, and 1.3 seconds later the login panel has
// given way to the game panel.
TEST_F(GameManagerTest, TheConfigurationOpensTheLoginPanelOnce) {
    Build();
    Seconds(0.1);
    EXPECT_TRUE(data->loginConfig.login);
    Seconds(1.3);
    ASSERT_EQ(ActivePanelNames(), (std::vector<std::string>{"BackgroundPanel", "GamePanel"}));
    // A later configuration does not bring the login panel back.
    GameConfigManager::Instance()->OnConfigLoaded(std::make_shared<GameConfig>());
    Seconds(0.1);
    // The same two panels as before: a configuration arriving late must not throw a player out of
    // a running game.
    EXPECT_EQ(ActivePanelNames(), (std::vector<std::string>{"BackgroundPanel", "GamePanel"}));
}

// AddGold returns the new total, not the amount added: 0 + 300 gives 300, and 300 - 500 stops at 0
// instead of -200. The store and the label follow each change.
TEST_F(GameManagerTest, GoldNeverGoesBelowZeroAndIsShownAndStored) {
    BuildAndEnter();
    auto* goldText =
        GameObject::FindByPath("Canvas/GamePanel/Top/GoldBox/Gold")->GetComponent<engine::Text>();
    EXPECT_EQ(game->AddGold(300), 300);
    EXPECT_EQ(Pref(SavedKeys::GoldCountKey), 300);
    EXPECT_EQ(goldText->text(), "300");
    EXPECT_EQ(game->AddGold(-500), 0);
    EXPECT_EQ(Pref(SavedKeys::GoldCountKey), 0);
    EXPECT_EQ(goldText->text(), "0");
    // ShowGold is called directly here, past AddGold, to show that the label has its own floor at
    // 0.
    view->ShowGold(-5);
    EXPECT_EQ(goldText->text(), "0");
}

TEST_F(GameManagerTest, RestartReviveAndGameOverStoreTheNextBoard) {
    BuildAndEnter();
    // Stored inverted: 0 = the next board is a fresh one.
    game->GameOver();
    // Game over marks the next board as a fresh one at once, so leaving the game at this point
    // doesn't bring the lost board back.
    EXPECT_EQ(Pref(SavedKeys::NewGamePlayKey), 0);
    game->Revive();
    Seconds(1);  // stored with the shuffled board
    EXPECT_EQ(Pref(SavedKeys::NewGamePlayKey), 1);
    // A score other than 0 is needed for the reset by Restart to be visible.
    data->gameConfig.SetScore(120);
    game->Restart();  // a fresh board is built at once, which clears the flag again
    EXPECT_EQ(data->gameConfig.Score(), 0);
    EXPECT_EQ(Pref(SavedKeys::NewGamePlayKey), 1);
}

// Each finished clear sends one message to the cash layer, and the interval picks which: -1 gives
// "pass" each time, 0 gives "progress" each time, and 2 alternates, starting with "progress".
TEST_F(GameManagerTest, ProgressFeedFollowsTheMelonInterval) {
    struct Case {
        int interval;
        Calls expected;
    };
    const Case cases[] = {
        {-1, {"pass", "pass", "pass", "pass"}},
        {0, {"progress", "progress", "progress", "progress"}},
        {2, {"progress", "pass", "progress", "pass"}},
    };
    BuildAndEnter(kCashOn);
    for (const Case& c : cases) {
        Calls calls;
        GameManager::hooks.isRedEnvelopeOpen = [] { return true; };
        GameManager::hooks.sendGamePassMsg = [&] { calls.push_back("pass"); };
        GameManager::hooks.updateGameProcess = [&] { calls.push_back("progress"); };
        auto config = std::make_shared<GameConfig>();
        config->getMelonInterval = c.interval;
        // Put in place directly, without the loading path, so nothing that reacts to a new
        // configuration runs between the cases.
        GameConfigManager::Instance()->_config = config;
        // The alternation depends on this count, so each case has to start from 0 to begin with
        // the same message.
        game->clearCount = 0;
        game->red = false;
        // If this call were let through, the list would hold five entries instead of four.
        game->GameProcess();  // the cash layer not started: nothing
        game->red = true;
        for (int i = 0; i < 4; ++i)
            game->GameProcess();
        EXPECT_EQ(calls, c.expected) << c.interval;
    }
    // A closed cash layer counts nothing.
    GameManager::hooks.isRedEnvelopeOpen = [] { return false; };
    game->GameProcess();
    // The four counted calls of the last case. Neither the call with red off nor the one with the
    // layer closed has moved the count.
    EXPECT_EQ(game->clearCount, 4);
}

// Highest id 10 leaves the prompt closed and 11 opens it. Opening stores 1 under the key, and from
// then on the game configuration reports that no prompt is due.
TEST_F(GameManagerTest, TheRatingPromptOpensOnceFromTheThresholdOn) {
    BuildAndEnter();
    data->gameConfig.set_HighestId(10);
    game->ShowComment();
    EXPECT_FALSE(game->_commentShow);
    EXPECT_EQ(Pref(SavedKeys::ShowCommentKey), -1);
    data->gameConfig.set_HighestId(11);
    game->ShowComment();
    EXPECT_TRUE(game->_commentShow);
    EXPECT_EQ(Pref(SavedKeys::ShowCommentKey), 1);
    EXPECT_FALSE(data->gameConfig.ShowComment());
}

TEST_F(GameManagerTest, OpenRedOpensTheTakeMoneyWindowWhenARewardIsDue) {
    BuildAndEnter(kCashOn);
    int opened = 0, restarted = 0;
    bool windowOpen = false;
    std::function<void()> close;
    GameManager::hooks.isRedEnvelopeOpen = [] { return true; };
    GameManager::hooks.checkRed = [] { return true; };
    GameManager::hooks.isTakeMoneyWindowOpen = [&] { return windowOpen; };
    // Keeps the close action instead of running it, so the test decides when the window closes and
    // can look at the state in between.
    GameManager::hooks.openTakeMoneyWindow = [&](std::function<void()> onClose) {
        ++opened;
        close = std::move(onClose);
    };
    GameManager::hooks.restartRedCountDown = [&] { ++restarted; };
    game->red = true;
    game->OpenRed();
    // The hooks open no real window, so the test has to report it as open by hand. With that, the
    // second OpenRed does nothing, though checkRed still says a reward is due.
    windowOpen = true;
    game->OpenRed();
    EXPECT_EQ(opened, 1);
    close();
    // The countdown to the next reward starts again when the window closes, not when it opens.
    EXPECT_EQ(restarted, 1);
}

class AudioManagerTest : public test::GameSceneFixture {};

TEST_F(AudioManagerTest, SwitchesAreStoredInvertedAndSilenceTheirPlayers) {
    BackgroundMusic::Wav();  // rendered in the background: here before the scene asks
    BuildAndEnter();
    AudioManager* sound = AudioManager::Instance();
    // Start-up may already have played something, so later counts are compared with this one and
    // not with 0.
    const size_t before = sound->played().size();
    sound->PlayOneSound(sound->merge);
    EXPECT_EQ(sound->played().size(), before + 1);

    // The toggles return the new state, true for on, while the store holds the opposite: off is 1
    // and on is 0. Reading a stored value as "is on" would turn the player's choice round.
    EXPECT_FALSE(sound->ToggleSound());
    EXPECT_EQ(Pref(SavedKeys::SoundIsOnKey), 1);
    EXPECT_TRUE(sound->soundSource.mute);
    sound->PlayOneSound(sound->merge);
    // A muted effect is not played at all, so the list does not grow.
    EXPECT_EQ(sound->played().size(), before + 1);
    EXPECT_TRUE(sound->ToggleSound());
    EXPECT_EQ(Pref(SavedKeys::SoundIsOnKey), 0);
    EXPECT_FALSE(sound->soundSource.mute);

    EXPECT_FALSE(sound->ToggleMusic());
    EXPECT_EQ(Pref(SavedKeys::MusicIsOnKey), 1);
    EXPECT_TRUE(sound->musicSource.mute);
    const int starts = audio.musicStarts();
    sound->PlayMusic(sound->bgMusic);
    EXPECT_EQ(audio.musicStarts(), starts);  // music off: not started again
    EXPECT_TRUE(audio.musicPaused());        // the scene's track is held

    std::vector<int> vibrations;
    // Replaces the device call, so the list holds the vibrations that passed both the switch and
    // the minimum gap.
    sound->vibrate = [&](int ms) { vibrations.push_back(ms); };
    EXPECT_FALSE(sound->ToggleShake());
    EXPECT_EQ(Pref(SavedKeys::ShakeIsOnKey), 1);
    // Dropped by the switch, and it must not start the gap either; otherwise the next 30 would be
    // dropped too and the list would hold 24 alone.
    sound->SetVibrator(30);
    EXPECT_TRUE(sound->ToggleShake());
    EXPECT_EQ(Pref(SavedKeys::ShakeIsOnKey), 0);
    sound->SetVibrator(30);
    sound->SetVibrator(45);  // too soon after the last one: dropped
    Seconds(0.1);
    sound->SetVibrator(24);
    EXPECT_EQ(vibrations, (std::vector<int>{30, 24}));
}

TEST_F(AudioManagerTest, StartUpSeedsTheSwitchesOnlyWhilePlaying) {
    PlayerPrefs::SetInt(SavedKeys::SoundIsOnKey, 1);
    Build();
    // The game's scene does not seed: the player's "sound off" survives a restart.
    EXPECT_EQ(Pref(SavedKeys::SoundIsOnKey), 1);
    EXPECT_TRUE(AudioManager::Instance()->soundSource.mute);
    AudioConfig config;
    // Seeding writes this inverted, so music = false becomes a stored 1. The sound field keeps its
    // default.
    config.music = false;
    // The flag decides whether Init may write the switches; the two Init calls differ in nothing
    // else.
    data->gameConfig.isPlaying = false;
    AudioManager::Instance()->Init(config);
    EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::MusicIsOnKey));  // not seeded
    data->gameConfig.isPlaying = true;
    AudioManager::Instance()->Init(config);
    EXPECT_EQ(Pref(SavedKeys::MusicIsOnKey), 1);
    EXPECT_TRUE(AudioManager::Instance()->musicSource.mute);
    // The seeded default for sound is on, and it overwrites the 1 the player had stored. This is
    // why Init must not seed when the game's own scene starts.
    EXPECT_FALSE(AudioManager::Instance()->soundSource.mute);
}

class MusicTest : public AudioManagerTest {
  protected:
    // The loop is rendered in the background; here it is there before the scene asks.
    MusicTest() { BackgroundMusic::Wav(); }
};

// A full-screen video ad takes the sound: the music drops while it plays, a track started
// meanwhile starts low, and both come back when the ad has closed.
TEST_F(MusicTest, AVideoAdDucksTheMusicUntilItCloses) {
    BuildAndEnter();
    // Stops the test if the music isn't at full volume now, as the comparisons below would then
    // mean nothing.
    ASSERT_FLOAT_EQ(audio.musicVolume(), AudioManager::kMusicVolume);
    KozuGames::ad::AdScreenState::SetVideoPlaying(true);
    Seconds(0.05);
    // The lowered volume is a share of the normal one, so a change to kMusicVolume carries over to
    // the ducked level.
    const float ducked = AudioManager::kMusicVolume * AudioManager::kDuckLevel;
    EXPECT_FLOAT_EQ(audio.musicVolume(), ducked);
    AudioManager* sound = AudioManager::Instance();
    // Starting the track again during the ad must not bring it back at full volume, so the duck
    // state has to be applied on every start and not just when the ad begins.
    sound->StopMusic();
    sound->PlayMusic(sound->bgMusic);
    EXPECT_FLOAT_EQ(audio.musicVolume(), ducked);
    KozuGames::ad::AdScreenState::SetVideoPlaying(false);
    Seconds(0.05);
    EXPECT_FLOAT_EQ(audio.musicVolume(), AudioManager::kMusicVolume);
    EXPECT_FALSE(sound->ducked());
}

// Goes through the real settings window to check the whole path from the tap to the stored switch
// and the player.
TEST_F(MusicTest, TheSceneStartsItsMusicAndTheSettingsSwitchHoldsIt) {
    BuildAndEnter();
    EXPECT_EQ(audio.musicTrack(), "bgMusic");
    EXPECT_FALSE(audio.musicPaused());
    EXPECT_FLOAT_EQ(audio.musicVolume(), AudioManager::kMusicVolume);
    EXPECT_EQ(audio.musicStarts(), 1);

    Tap("Canvas/GamePanel/Top/Setting");
    // Lets the window finish opening before its switch is tapped.
    Seconds(0.5);
    const std::string music = "Canvas/SettingWindow/Content/Card/Body/Music";
    Tap(music);
    EXPECT_EQ(Pref(SavedKeys::MusicIsOnKey), 1);
    EXPECT_TRUE(audio.musicPaused());
    Tap(music);
    EXPECT_EQ(Pref(SavedKeys::MusicIsOnKey), 0);
    EXPECT_FALSE(audio.musicPaused());
    EXPECT_EQ(audio.musicStarts(), 1);  // resumed where it was, not started over
    EXPECT_EQ(audio.musicTrack(), "bgMusic");
}

// The music sounds while none of the three holds it back, so a change to one hold must not clear
// another. Two toggles in a row switch off and on again.
TEST_F(MusicTest, PauseSwitchAndStopEachHoldTheMusicOnTheirOwn) {
    BuildAndEnter();
    AudioManager* sound = AudioManager::Instance();
    // The player's pause outlasts a round trip of the switch ...
    sound->PauseMusic();
    EXPECT_TRUE(audio.musicPaused());
    sound->ToggleMusic();
    sound->ToggleMusic();
    EXPECT_TRUE(audio.musicPaused());
    sound->ResumeMusic();
    EXPECT_FALSE(audio.musicPaused());
    // ... and the switch outlasts a resume.
    sound->ToggleMusic();
    sound->ResumeMusic();
    EXPECT_TRUE(audio.musicPaused());
    sound->ToggleMusic();
    EXPECT_FALSE(audio.musicPaused());

    // Stopping empties the track, whereas a pause keeps it. There is nothing left for a resume or
    // the switch to continue.
    sound->StopMusic();
    EXPECT_EQ(audio.musicTrack(), "");
    sound->ToggleMusic();
    sound->ToggleMusic();
    EXPECT_EQ(audio.musicTrack(), "");  // stopped for good: the switch starts nothing
    sound->PauseMusic();
    sound->ResumeMusic();
    EXPECT_EQ(audio.musicTrack(), "");
    // Just the scene's own start: everything after it paused or resumed that one run.
    EXPECT_EQ(audio.musicStarts(), 1);
}

// A clip whose bytes aren't ready is remembered as pending, and its source is asked again as
// frames pass.
TEST_F(MusicTest, MusicStillBeingMadeStartsWhenItArrives) {
    BuildAndEnter();
    AudioManager* sound = AudioManager::Instance();
    sound->StopMusic();
    SoundClip::Bytes made;
    // Drops the bytes already loaded, so that PlayMusic has to go to the source, which returns
    // null until "made" is filled.
    sound->bgMusic.stream.reset();
    sound->bgMusic.streamSource = [&] { return made; };
    sound->PlayMusic(sound->bgMusic);
    Seconds(0.2);
    EXPECT_EQ(audio.musicTrack(), "");
    EXPECT_EQ(sound->pendingMusic(), &sound->bgMusic);
    made = BackgroundMusic::Wav();
    // One frame is enough once the bytes are there, and the pending clip is cleared so it can't
    // start a second time.
    Seconds(kFrame);
    EXPECT_EQ(audio.musicTrack(), "bgMusic");
    EXPECT_EQ(sound->pendingMusic(), nullptr);

    // Arriving while the switch is off, it waits for the switch instead.
    sound->StopMusic();
    made = nullptr;
    sound->bgMusic.stream.reset();
    sound->bgMusic.streamSource = [&] { return made; };
    sound->PlayMusic(sound->bgMusic);
    EXPECT_FALSE(sound->ToggleMusic());
    made = BackgroundMusic::Wav();
    // Gives the arrival a frame to be noticed; with the switch off, the track still stays empty.
    Seconds(kFrame);
    EXPECT_EQ(audio.musicTrack(), "");
    EXPECT_TRUE(sound->ToggleMusic());
    EXPECT_EQ(audio.musicTrack(), "bgMusic");
}

TEST_F(MusicTest, MusicAskedForWhileSwitchedOffStartsWhenSwitchedOn) {
    BuildAndEnter();
    AudioManager* sound = AudioManager::Instance();
    sound->StopMusic();
    EXPECT_FALSE(sound->ToggleMusic());
    sound->PlayMusic(sound->bgMusic);
    EXPECT_EQ(audio.musicTrack(), "");
    // The request is kept, not lost: switching on starts it without another call to PlayMusic.
    EXPECT_EQ(sound->pendingMusic(), &sound->bgMusic);
    EXPECT_TRUE(sound->ToggleMusic());
    EXPECT_EQ(Pref(SavedKeys::MusicIsOnKey), 0);
    EXPECT_EQ(audio.musicTrack(), "bgMusic");
    EXPECT_FALSE(audio.musicPaused());
    EXPECT_EQ(sound->pendingMusic(), nullptr);
    // The scene's start and this one make two.
    EXPECT_EQ(audio.musicStarts(), 2);

    // An effect clip has no stream: not music, nothing waits.
    sound->StopMusic();
    sound->PlayMusic(sound->merge);
    EXPECT_EQ(audio.musicTrack(), "");
    EXPECT_EQ(sound->pendingMusic(), nullptr);
}

TEST(BackgroundMusicTest, TwelveQuietSecondsThatLoopWithoutASeam) {
    const auto wav = BackgroundMusic::Wav();
    ASSERT_GT(wav->size(), 44u);
    std::vector<int> samples;
    // The samples begin after the 44-byte WAV header, two bytes each with the low byte first. The
    // cast brings back the sign: the bytes FF FF make 65535, which becomes -1.
    for (size_t at = 44; at + 1 < wav->size(); at += 2)
        samples.push_back(static_cast<int16_t>((*wav)[at] | ((*wav)[at + 1] << 8)));
    // One value per moment, so this length also means a single channel; a second one would double
    // the count.
    EXPECT_EQ(samples.size(), static_cast<size_t>(12 * BackgroundMusic::kSampleRate));

    int peak = 0;
    int largestStep = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
        if (i > 0)
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // In whole numbers the peak has to lie above 1638 and below 13106 of 32767: quiet, but not
    // silent.
    EXPECT_LT(peak, 32767 * 2 / 5);  // background: well below full scale
    EXPECT_GT(peak, 32767 / 20);
    // From the last sample back to the first is one more ordinary step: notes ringing
    // past the end carry on at the start instead of being cut off.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    // A loop that began in silence could pass the seam check as well; a first sample other than 0
    // shows that something is sounding there.
    EXPECT_NE(samples.front(), 0);
    // Something sounds in every quarter second.
    const size_t quarter = BackgroundMusic::kSampleRate / 4;
    for (size_t from = 0; from + quarter <= samples.size(); from += quarter) {
        int level = 0;
        for (size_t i = from; i < from + quarter; ++i)
            level = std::max(level, std::abs(samples[i]));
        // The division gives the whole window number first, so the fourth window reports 3 * 0.25
        // = 0.75 s.
        ASSERT_GT(level, 300) << "silent near " << from / quarter * 0.25 << " s";
    }
}

class LocalAdManagerTest : public test::GameSceneFixture {};

// The last argument asks for the tip. Without it a failed show leaves no toast and isn't counted;
// with it the two failures bring the count to 2. The reward must not run in either case.
TEST_F(LocalAdManagerTest, WithoutAnAdapterNoVideoIsReadyAndTheTipShows) {
    BuildAndEnter();
    LocalAdManager* ads = LocalAdManager::Instance();
    const GameObject& asker = *GameObject::Create("Asker");
    int rewarded = 0;
    EXPECT_FALSE(ads->ShowRewardVideo(
        asker, "Revive", [&] { ++rewarded; }, false));
    EXPECT_EQ(Toast(), "");
    EXPECT_EQ(ads->failedShowCount, 0);
    EXPECT_FALSE(ads->ShowRewardVideo(
        asker, "Revive", [&] { ++rewarded; }, true));
    EXPECT_FALSE(ads->ShowRewardVideo(
        asker, "Revive", [&] { ++rewarded; }, true));
    EXPECT_EQ(Toast(), CashText("视频失败"));
    EXPECT_EQ(ads->failedShowCount, 2);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(ads->ShowInterstitialVideo(asker, "inter", [] {}));
}

TEST_F(LocalAdManagerTest, TheRewardRunsExactlyWhenTheVideoClosesWithIt) {
    auto recording = std::make_shared<test::RecordingAdManager>();
    // Set before the scene is built, because start-up already shows its app-open ad through it.
    LocalAdManager::SetAdManager(recording);
    BuildAndEnter();
    EXPECT_EQ(recording->splashes, 1);  // the app-open ad after the loading bar
    LocalAdManager* ads = LocalAdManager::Instance();
    const GameObject& asker = *GameObject::Create("Asker");
    // A count other than 0 makes the reset by a successful show visible.
    ads->failedShowCount = 3;
    Calls calls;
    auto shown = KozuGames::KozuBroadcastEvent::KZShowRewardEvent.Subscribe(
        [&] { calls.push_back("shown event"); });
    EXPECT_TRUE(ads->ShowRewardVideoBase(
        asker, "newNumber", [&] { calls.push_back("reward"); },
        [&](const KozuGames::ad::AdInfo&) { calls.push_back("price"); }, true));
    EXPECT_EQ(ads->failedShowCount, 0);
    // Asking for the video gives nothing yet. The rest depends on what the adapter reports.
    EXPECT_TRUE(calls.empty());
    recording->last.onAdShow("rewarded");
    recording->CloseWithReward();
    // The expected order is the shown event on display, then the reward and the price on closing.
    // Releasing here keeps the second video out of the list.
    shown->Release();
    EXPECT_EQ(calls, (Calls{"shown event", "reward", "price"}));
    // Neither action: the video still shows.
    EXPECT_TRUE(ads->ShowRewardVideoBase(asker, "levelUp", {}, {}, false));
    recording->CloseWithReward();
    EXPECT_EQ(recording->shown, (Calls{"newNumber", "levelUp"}));
}

class HintViewTest : public test::GameSceneFixture {};

// After 0.8 s the toast has risen and begun to fade; after 1.65 s it is gone, its text is cleared
// and its position is back at 0, ready for the next one.
TEST_F(HintViewTest, TheToastRisesFadesAndClears) {
    BuildAndEnter();
    HintViewManager* hints = HintViewManager::Instance();
    HintViewManager::Toast("first");
    HintViewManager::Toast("second");  // replaces the first at once
    EXPECT_EQ(Toast(), "second");
    EXPECT_FLOAT_EQ(hints->img->color().a, 154.0f / 255.0f);
    Seconds(0.8);
    EXPECT_GT(hints->animRect->anchoredPosition().y, 0);
    EXPECT_LT(hints->hint->color().a, 1);
    Seconds(0.85);
    EXPECT_EQ(Toast(), "");
    EXPECT_FALSE(hints->animRect->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hints->animRect->anchoredPosition().y, 0);

    // Without an animation the two times of 0.5 s add up to 1 s: the text is still there at 0.9 s
    // and gone at 1.05 s.
    hints->Show("stays", HintAnimType::None, 0.5f, 0.5f);
    Seconds(0.9);
    EXPECT_EQ(Toast(), "stays");
    Seconds(0.15);
    EXPECT_EQ(Toast(), "");

    // The bottom hint has its own object, animRectB, and stays until HideBottom is called. Each
    // wait of 0.25 s outlasts the 0.2 s animation, so the end state is what gets checked.
    hints->ShowBottom("bottom", 0.2f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(hints->animRectB->localScale().x, 1);
    hints->HideBottom(0.2f);
    Seconds(0.25);
    EXPECT_FALSE(hints->animRectB->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Number

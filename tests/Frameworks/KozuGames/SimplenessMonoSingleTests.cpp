/*
 * Tests singletons that are scene components: Instance() returns a component already in the scene,
 * makes a game object for one when there is none, and returns null once the application is
 * quitting. The development-build flag and isGolbal are static, so they are put back after a test
 * changes them.
 */
#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"

#include <gtest/gtest.h>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/Debug.h"
#include "Frameworks/Common/DevelopmentBuild.h"

namespace Number {

class AudioManager : public SimplenessMonoSingle<AudioManager> {
  public:
    // Reading Instance while being made must not deadlock and must see this component.
    void Awake() override { seenInAwake = Instance(); }
    AudioManager* seenInAwake = nullptr;
};

class HintViewManager : public SimplenessMonoSingle<HintViewManager> {};
class LocalAdManager : public SimplenessMonoSingle<LocalAdManager> {};

namespace {

class SimplenessMonoSingleTest : public engine::SceneFixture {
  protected:
    SimplenessMonoSingleTest() { frameworks::DevelopmentBuild::SetEnabled(true); }
    // The test with several copies leaves the flag off, so it is turned on again here.
    ~SimplenessMonoSingleTest() override { frameworks::DevelopmentBuild::SetEnabled(true); }
    engine::LogCapture log;
};

TEST_F(SimplenessMonoSingleTest, MakesANamedPersistentObjectWhenNoneExists) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->seenInAwake, audio);
    EXPECT_EQ(audio->gameObject()->name(), "(singleton) Number.AudioManager");
    EXPECT_TRUE(audio->gameObject()->persistent());
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(scene.roots().size(), 1u);

    // The flag matters at the moment the object is made: false gives one that is not persistent.
    // It goes back to true at once because it is shared by all uses of this type.
    HintViewManager::isGolbal = false;
    HintViewManager* hints = HintViewManager::Instance();
    HintViewManager::isGolbal = true;
    EXPECT_FALSE(hints->gameObject()->persistent());
}

TEST_F(SimplenessMonoSingleTest, SeveralCopiesAreReportedInDevelopmentBuildsOnly) {
    for (bool development : {true, false}) {
        // Without this the warning from the first pass would still be in the log when the second
        // pass expects none.
        scene.Clear();
        log.Clear();
        frameworks::DevelopmentBuild::SetEnabled(development);
        HintViewManager* first = engine::GameObject::Create("a")->AddComponent<HintViewManager>();
        engine::GameObject::Create("b")->AddComponent<HintViewManager>();
        // The component added first is returned in both kinds of build; only the warning depends
        // on the flag.
        EXPECT_EQ(HintViewManager::Instance(), first);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning,
                               "[Singleton] HintViewManager should never be more than 1 in scene!"),
                  development);
        EXPECT_EQ(scene.roots().size(), 2u);  // nothing made
    }
}

TEST_F(SimplenessMonoSingleTest, AfterQuitReturnsNullAndMakesNothing) {
    engine::GameObject::Create("placed")->AddComponent<LocalAdManager>();
    engine::InputEvent quit{};
    quit.type = engine::InputEvent::Type::Quit;
    loop.Tick(1.0 / 60, {quit});
    EXPECT_TRUE(LocalAdManager::ApplicationIsQuitting());
    // Removing the placed copy leaves nothing to find, so this is the case where Instance() would
    // normally make a new object.
    scene.Clear();
    EXPECT_EQ(LocalAdManager::Instance(), nullptr);
    EXPECT_TRUE(scene.roots().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Singleton] Number.LocalAdManager already destroyed on application "
                             "quit. Won't create again - returning null."));
}

}  // namespace
}  // namespace Number

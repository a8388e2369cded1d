/*
 * Checks the life cycle of a component that exists once: made on first access, adopted when
 * already placed on an object, made again after destruction, and reported when creation leaves
 * nothing behind. Two small managers drive the cases, and a static counter in one of them shows
 * how often the valid start-up hook ran. The counter outlives each test, so the fixture resets it.
 */
#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"

#include <gtest/gtest.h>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/Debug.h"

namespace KozuGames {

class AdManager : public Singleton::SingletonComponent<AdManager> {
  public:
    // Static, so it counts across instances: a losing duplicate must leave it unchanged, while a
    // remade instance raises it.
    static inline int validAwakes = 0;

  protected:
    void AwakeValidly() override { ++validAwakes; }
};

// A manager whose start-up removes it at once: creation yields nothing.
class SelfRemoving : public Singleton::SingletonComponent<SelfRemoving> {
  protected:
    void AwakeValidly() override { engine::GameObject::DestroyImmediate(this); }
};

namespace {

class SingletonComponentTest : public engine::SceneFixture {
  protected:
    SingletonComponentTest() { AdManager::validAwakes = 0; }
    engine::LogCapture log;
};

TEST_F(SingletonComponentTest, FirstAccessCreatesAPersistentNamedObject) {
    EXPECT_FALSE(AdManager::IsInstantiated());
    AdManager* manager = AdManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(AdManager::IsInstantiated());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Create singleton object: AdManager"));
    EXPECT_EQ(manager->gameObject()->name(), "AdManager");
    EXPECT_EQ(manager->gameObject()->parent(), nullptr);
    EXPECT_TRUE(manager->gameObject()->persistent());
    // Asking to create again hands back the existing instance, so the counter stays at 1 and the
    // scene keeps a single root.
    EXPECT_EQ(AdManager::CreateInstance(), manager);
    EXPECT_EQ(AdManager::validAwakes, 1);
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SingletonComponentTest, PlacedCopyIsUsedAndASecondCopyLosesOnlyItsComponent) {
    engine::GameObject* placed = engine::GameObject::Create("Managers");
    AdManager* first = placed->AddComponent<AdManager>();
    EXPECT_TRUE(placed->persistent());
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_FALSE(log.Contains("Create singleton object"));

    engine::GameObject* other = engine::GameObject::Create("Other");
    AdManager* second = other->AddComponent<AdManager>();
    // Taken before the frame runs, because the second pointer must not be used once the component
    // is gone.
    engine::LifeWatch secondWatch = second->Watch();
    Frames(1);
    EXPECT_FALSE(secondWatch.Alive());
    EXPECT_FALSE(engine::IsNull(other));
    EXPECT_EQ(other->GetComponent<AdManager>(), nullptr);
    EXPECT_FALSE(other->persistent());
    EXPECT_EQ(AdManager::validAwakes, 1);
    EXPECT_EQ(AdManager::Instance(), first);
}

TEST_F(SingletonComponentTest, DestroyedInstanceIsMadeAgain) {
    // The Instance call here makes the first copy and the access after the frame makes another,
    // hence two awakes.
    engine::GameObject::Destroy(AdManager::Instance()->gameObject());
    Frames(1);
    EXPECT_FALSE(AdManager::IsInstantiated());
    EXPECT_NE(AdManager::Instance(), nullptr);
    EXPECT_EQ(AdManager::validAwakes, 2);
}

TEST_F(SingletonComponentTest, CreationThatYieldsNothingIsLoggedAndReturnsNull) {
    EXPECT_EQ(SelfRemoving::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Can't find singleton object: SelfRemoving"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Can't create singleton object: SelfRemoving"));
}

}  // namespace
}  // namespace KozuGames

/*
 * Checks how MonoSingleton creates, finds, keeps and replaces its instance, using a manager that
 * counts its Init calls. The tests cover an empty scene, a placed copy followed by a duplicate,
 * and a destroyed instance followed by a new request.
 */
#include "Frameworks/UIFramework/MonoSingleton.h"

#include <gtest/gtest.h>

#include "../../Engine/Core/SceneFixture.h"

namespace kozu::uiframework {
namespace {

class CountingManager : public MonoSingleton<CountingManager> {
  public:
    // Static, so the count sums over all instances and would carry into the next test if the
    // fixture's constructor did not zero it.
    static inline int inits = 0;

  protected:
    void Init() override { ++inits; }
};

class MonoSingletonTest : public engine::SceneFixture {
  protected:
    MonoSingletonTest() { CountingManager::inits = 0; }
};

TEST_F(MonoSingletonTest, EmptySceneGetsUIFrameworkRootWithNamedChild) {
    CountingManager* manager = CountingManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name(), "CountingManager");
    engine::GameObject* root = manager->gameObject()->parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "UIFramework");
    EXPECT_TRUE(root->persistent());
    EXPECT_EQ(CountingManager::GetInstance(), manager);
    // GetInstance has run twice by now, so a count of 1 shows that the second call initialised
    // nothing.
    EXPECT_EQ(CountingManager::inits, 1);
    EXPECT_EQ(scene.roots().size(), 1u);

    scene.UnloadNonPersistent();
    EXPECT_EQ(CountingManager::GetInstance(), manager);
}

TEST_F(MonoSingletonTest, PlacedCopyIsFoundAndLaterCopiesDestroyTheirObject) {
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    auto* first = placed->AddComponent<CountingManager>();
    EXPECT_TRUE(placed->persistent());
    EXPECT_EQ(CountingManager::GetInstance(), first);
    // With a placed copy to adopt, no root is made; the placed object itself became persistent
    // above.
    EXPECT_EQ(engine::GameObject::FindByName("UIFramework"), nullptr);

    engine::GameObject* duplicate = engine::GameObject::Create("Duplicate");
    duplicate->AddComponent<CountingManager>();
    EXPECT_EQ(CountingManager::inits, 2);  // Init runs on the doomed copy as well
    Frames(1);
    EXPECT_FALSE(engine::IsNull(placed));
    EXPECT_EQ(engine::GameObject::FindByName("Duplicate"), nullptr);
    EXPECT_EQ(CountingManager::GetInstance(), first);
}

TEST_F(MonoSingletonTest, DestroyInstanceLetsTheNextCallMakeANewOne) {
    // Keeps a watch instead of the pointer, because the component is gone when its state is
    // checked.
    engine::LifeWatch first = CountingManager::GetInstance()->Watch();
    CountingManager::DestroyInstance();
    Frames(1);
    EXPECT_FALSE(first.Alive());
    CountingManager* second = CountingManager::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->parent()->name(), "UIFramework");
    EXPECT_EQ(scene.roots().size(), 1u);  // the existing root is reused
}

}  // namespace
}  // namespace kozu::uiframework

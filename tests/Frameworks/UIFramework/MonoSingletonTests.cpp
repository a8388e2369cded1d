/*
 * Checks the ways a MonoSingleton component comes into being: made on demand under a shared root
 * object, adopted when one was already placed in the scene, and made anew after DestroyInstance.
 * The scene fixture supplies the objects, and the tests advance a frame before they look at the
 * result of a destruction.
 */
#include "Frameworks/UIFramework/MonoSingleton.h"

#include <gtest/gtest.h>

#include "../../Engine/Core/SceneFixture.h"

namespace kozu::uiframework {

class GameUIManager : public MonoSingleton<GameUIManager> {
  public:
    // Counts Init calls over all instances. Being static, it outlives the components and the
    // tests, which is why the fixture's constructor sets it back to zero.
    static inline int inits = 0;

  protected:
    void Init() override { ++inits; }
};

namespace {

class MonoSingletonTest : public engine::SceneFixture {
  protected:
    MonoSingletonTest() { GameUIManager::inits = 0; }
};

TEST_F(MonoSingletonTest, EmptySceneGetsUIFrameworkRootWithNamedChild) {
    GameUIManager* manager = GameUIManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name(), "GameUIManager");
    engine::GameObject* root = manager->gameObject()->parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "UIFramework");
    EXPECT_TRUE(root->persistent());
    EXPECT_EQ(GameUIManager::GetInstance(), manager);
    EXPECT_EQ(GameUIManager::inits, 1);
    EXPECT_EQ(scene.roots().size(), 1u);

    scene.UnloadNonPersistent();
    // The same pointer shows that the manager survived below its persistent root and was not
    // simply made again.
    EXPECT_EQ(GameUIManager::GetInstance(), manager);
}

TEST_F(MonoSingletonTest, PlacedCopyIsFoundAndLaterCopiesDestroyTheirObject) {
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    auto* first = placed->AddComponent<GameUIManager>();
    EXPECT_TRUE(placed->persistent());
    EXPECT_EQ(GameUIManager::GetInstance(), first);
    // Since the placed copy was adopted, no root object may have been created.
    EXPECT_EQ(engine::GameObject::FindByName("UIFramework"), nullptr);

    engine::GameObject* duplicate = engine::GameObject::Create("Duplicate");
    duplicate->AddComponent<GameUIManager>();
    EXPECT_EQ(GameUIManager::inits, 2);  // Init runs on the doomed copy as well
    Frames(1);
    EXPECT_FALSE(engine::IsNull(placed));
    EXPECT_EQ(engine::GameObject::FindByName("Duplicate"), nullptr);
    EXPECT_EQ(GameUIManager::GetInstance(), first);
}

TEST_F(MonoSingletonTest, DestroyInstanceLetsTheNextCallMakeANewOne) {
    // A watch, since the component will be gone and its old pointer could no longer be used to
    // ask.
    engine::LifeWatch first = GameUIManager::GetInstance()->Watch();
    GameUIManager::DestroyInstance();
    Frames(1);
    EXPECT_FALSE(first.Alive());
    GameUIManager* second = GameUIManager::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->parent()->name(), "UIFramework");
    EXPECT_EQ(scene.roots().size(), 1u);  // the existing root is reused
}

}  // namespace
}  // namespace kozu::uiframework

/*
 * Checks three ways of keeping one shared instance. EmptyMonoSingleton searches the scene when
 * Instance() is called and makes an object if it finds none. SimpleMonoSingleton works the other
 * way round: a component registers itself when it is added, and Instance() only reports it, or
 * null. The plain Singleton needs no scene at all. The scene tests share a fixture that also
 * captures the log, and they follow which objects become persistent and so outlive a scene change.
 */
#include <gtest/gtest.h>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/Debug.h"
#include "RedPacketCumulative/Other/EmptyMonoSingleton.h"
#include "RedPacketCumulative/Other/SimpleMonoSingleton.h"
#include "RedPacketCumulative/Other/Singleton.h"

namespace RedPacketCumulative {

// The namespace and class name are part of what is checked: the created object's name and the
// error text both spell them out.
class RedEnvelopeManager : public EmptyMonoSingleton<RedEnvelopeManager> {};
namespace {

// Not named after the real tip box, which the library also holds.
class TipsStandIn : public SimpleMonoSingleton<TipsStandIn> {};

class CashHolderTest : public engine::SceneFixture {
  protected:
    engine::LogCapture log;
};

TEST_F(CashHolderTest, EmptyMonoSingletonMakesOneWhenTheSceneHasNone) {
    RedEnvelopeManager* manager = RedEnvelopeManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "(singleton)RedPacketCumulative.RedEnvelopeManager");
    EXPECT_TRUE(manager->gameObject()->persistent());
    EXPECT_EQ(RedEnvelopeManager::Instance(), manager);
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(CashHolderTest, EmptyMonoSingletonTakesThePlacedCopy) {
    engine::GameObject* placed = engine::GameObject::Create("Red");
    auto* manager = placed->AddComponent<RedEnvelopeManager>();
    EXPECT_FALSE(placed->persistent());
    EXPECT_EQ(RedEnvelopeManager::Instance(), manager);
    // Adding the component left the object as it was; the Instance() call is what makes it
    // persistent.
    EXPECT_TRUE(placed->persistent());
}

TEST_F(CashHolderTest, EmptyMonoSingletonWithTwoCopiesLogsAndTakesTheFirst) {
    engine::GameObject* a = engine::GameObject::Create("a");
    auto* first = a->AddComponent<RedEnvelopeManager>();
    engine::GameObject::Create("b")->AddComponent<RedEnvelopeManager>();
    EXPECT_EQ(RedEnvelopeManager::Instance(), first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "RedPacketCumulative.RedEnvelopeManager单例目标物体数量大于1个"));
    // With two copies the first is returned but not made persistent, and neither object is
    // removed.
    EXPECT_FALSE(a->persistent());
    EXPECT_EQ(scene.roots().size(), 2u);
}

TEST_F(CashHolderTest, SimpleMonoSingletonRegistersItselfAndNeverCreates) {
    EXPECT_EQ(TipsStandIn::Instance(), nullptr);
    EXPECT_TRUE(scene.roots().empty());

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject* tips = engine::GameObject::Create("Tips", canvas);
    auto* manager = tips->AddComponent<TipsStandIn>();
    EXPECT_EQ(TipsStandIn::Instance(), manager);
    EXPECT_FALSE(canvas->persistent());  // not a root: left to its scene

    // The second copy sits on the canvas itself, which shows that only the extra component is
    // destroyed and its object stays.
    auto* duplicate = canvas->AddComponent<TipsStandIn>();
    engine::LifeWatch duplicateWatch = duplicate->Watch();
    Frames(1);
    EXPECT_FALSE(duplicateWatch.Alive());
    EXPECT_FALSE(engine::IsNull(canvas));
    EXPECT_EQ(TipsStandIn::Instance(), manager);
}

TEST_F(CashHolderTest, SimpleMonoSingletonOnARootSurvivesSceneChanges) {
    engine::GameObject* root = engine::GameObject::Create("TipsRoot");
    auto* manager = root->AddComponent<TipsStandIn>();
    EXPECT_TRUE(root->persistent());
    // The component registered on a root, which made that root persistent at once, so the unload
    // passes it by.
    scene.UnloadNonPersistent();
    EXPECT_EQ(TipsStandIn::Instance(), manager);
}

class Ledger : public Singleton<Ledger> {
  public:
    int inits = 0;

  protected:
    void Init() override { ++inits; }
};

TEST(CashSingletonTest, PlainSingletonIsMadeOnceWithoutInit) {
    Ledger* ledger = Ledger::Instance();
    EXPECT_EQ(Ledger::Instance(), ledger);
    // Instance() does not run the Init hook; a class that relies on it has to have it called
    // elsewhere.
    EXPECT_EQ(ledger->inits, 0);
}

}  // namespace
}  // namespace RedPacketCumulative

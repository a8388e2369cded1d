/*
 * Checks how GetInstance obtains a manager from a template: with none registered, with a good one,
 * and with one that lacks the component. Where a test needs a template, it registers it before the
 * first GetInstance call, then judges the outcome by the returned pointer, the scene and the
 * captured log.
 */
#include "RedPacketCumulative/Other/ResourceGlobalObject.h"

#include <gtest/gtest.h>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"

namespace RedPacketCumulative {
namespace {

// A stand-in with the real manager's name (anonymous namespaces are left out of class
// names), kept apart from the real class in the library.
class LanguageLocalizationManager : public ResourceGlobalObject<LanguageLocalizationManager> {
  public:
    // Records the parent during Awake, because a check made later could not tell an object created
    // under its parent from one moved there afterwards.
    void Awake() override { parentAtAwake = gameObject()->parent(); }
    engine::GameObject* parentAtAwake = nullptr;
};

class ResourceGlobalObjectTest : public engine::SceneFixture {
  protected:
    // The template lambda below captures this, so registrations are dropped here, while the
    // fixture's members still exist.
    ~ResourceGlobalObjectTest() override { engine::Resources::Reset(); }
    engine::LogCapture log;
    int built = 0;
};

TEST_F(ResourceGlobalObjectTest, MissingTemplateIsAnErrorOnEveryCall) {
    // The matching error count must equal the call number, 1 and then 2, so a repeated miss is
    // reported again instead of quietly returning null.
    for (int call = 1; call <= 2; ++call) {
        EXPECT_EQ(LanguageLocalizationManager::GetInstance(), nullptr);
        size_t errors = 0;
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error &&
                line.text.find("RedPacketCumulative.LanguageLocalizationManager") !=
                    std::string::npos &&
                line.text.find("not found") != std::string::npos)
                ++errors;
        }
        EXPECT_EQ(errors, static_cast<size_t>(call));
    }
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(ResourceGlobalObjectTest, TemplateIsInstantiatedOnceUnderGameManagers) {
    engine::Resources::RegisterTemplate(
        "LanguageLocalizationManager", [this](engine::GameObject* parent) {
            // Counts builds, so the second GetInstance call below must leave this at 1.
            ++built;
            engine::GameObject* root = engine::GameObject::Create("Localization(Clone)", parent);
            root->AddComponent<LanguageLocalizationManager>();
            return root;
        });
    LanguageLocalizationManager* manager = LanguageLocalizationManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    engine::GameObject* managers = manager->gameObject()->parent();
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(managers->name(), "GameManagers");
    EXPECT_EQ(manager->parentAtAwake, managers);
    EXPECT_TRUE(managers->persistent());
    EXPECT_EQ(LanguageLocalizationManager::GetInstance(), manager);
    EXPECT_EQ(built, 1);
}

TEST_F(ResourceGlobalObjectTest, TemplateWithoutTheComponentIsRejected) {
    engine::Resources::RegisterTemplate(
        "LanguageLocalizationManager",
        [](engine::GameObject* parent) { return engine::GameObject::Create("Wrong", parent); });
    EXPECT_EQ(LanguageLocalizationManager::GetInstance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LanguageLocalizationManager"));
    // A null result is not enough: the object built from the rejected template must also be gone,
    // with no frame run in between.
    EXPECT_EQ(engine::GameObject::FindByName("Wrong"), nullptr);
}

}  // namespace
}  // namespace RedPacketCumulative

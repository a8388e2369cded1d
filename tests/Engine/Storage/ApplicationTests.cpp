/*
 * Checks where Application places its persistent data and asset folders, and that both can be
 * overridden. The lookup reads environment variables at call time, so the tests change them
 * between calls and ScopedEnv restores them at the end.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Storage/Application.h"
#include "TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A null value removes the variable for the duration of the test. Only the pointer to the name
    // is kept, so the name must outlive this object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name))
            old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Stays empty when the variable was not set, so the destructor can tell "unset" from "set to
    // nothing" and restore either.
    std::optional<std::string> old_;
};

TEST(ApplicationTest, PersistentDataPathLookupOrderAndCreation) {
    // Declared before the two ScopedEnv objects, so it is destroyed after the environment has
    // stopped pointing into it.
    TempDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    ScopedEnv homeEnv("HOME", home.c_str());

    EXPECT_EQ(Application::persistentDataPath(), xdg + "/number-game");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/number-game"));

    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/number-game");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/number-game"));

    const std::string override = (dir / "override").string();
    // The trailing slash is dropped from the stored path, and the override wins over HOME.
    Application::SetPersistentDataPath(override + "/");
    EXPECT_EQ(Application::persistentDataPath(), override);
    EXPECT_TRUE(std::filesystem::is_directory(override));
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/number-game");
}

TEST(ApplicationTest, DataPathDefaultsToAssetsAndCanBeOverridden) {
    EXPECT_EQ(Application::dataPath(), NUMBER_ASSETS_DIR);
    EXPECT_EQ(Application::streamingAssetsPath(), NUMBER_ASSETS_DIR);
    Application::SetDataPath("/opt/number-game/assets");
    // The streaming path follows the data path override; it has no setting of its own here.
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/number-game/assets");
    Application::SetDataPath("");
    EXPECT_EQ(Application::dataPath(), NUMBER_ASSETS_DIR);
}

}  // namespace
}  // namespace engine

// The game's embedded server shares the data folder rule of every reward server: it does not
// start on a folder another server holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "App/Backend.h"
#include "DevServer/Server.h"

namespace app {
namespace {

TEST(BackendTest, TheEmbeddedServerRefusesAFolderAnotherServerHolds) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("backend-lock-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    devserver::ServerOptions options;
    options.dataDir = dir.string();
    options.assetsDir = NUMBER_ASSETS_DIR;
    auto running = std::make_unique<devserver::Server>(options);
    std::string error;
    ASSERT_TRUE(running->Start(&error)) << error;

    Backend backend;
    EXPECT_FALSE(backend.Start("embedded", dir.string(), NUMBER_ASSETS_DIR));
    EXPECT_EQ(backend.embedded(), nullptr);

    running.reset();  // the folder is free again
    EXPECT_TRUE(backend.Start("embedded", dir.string(), NUMBER_ASSETS_DIR));
    backend.Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app

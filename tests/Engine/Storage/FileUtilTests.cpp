/*
 * Exercises the whole-file helpers on a temporary folder: atomic write, read, existence and
 * deletion. Failures are reported by the return value plus an error text, and the tests check that
 * old content survives and no temporary file stays behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Storage/FileUtil.h"
#include "TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Counts direct entries only, subfolders included, without looking inside them.
int FilesIn(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(FileUtilTest, AtomicWriteReplacesWholeContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto path = dir / "save.json";
    // The explicit length keeps the bytes after the NUL, which would otherwise end the string at
    // "a".
    const std::string binary("a\0b\xff\n", 5);
    // The contents shrink from 35 bytes to 5 to none, so a write that left the tail of the old
    // file in place would be noticed.
    for (const std::string& content :
         {std::string("first version, longer than the next"), binary, std::string()}) {
        std::string error;
        ASSERT_TRUE(FileUtil::WriteAllTextAtomic(path, content, &error)) << error;
        auto read = FileUtil::ReadAllText(path, &error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(*read, content);
        EXPECT_EQ(FilesIn(dir.path()), 1);
    }
}

TEST(FileUtilTest, FailedWriteKeepsOldFileAndSaysWhy) {
    TempDir dir;
    std::string error;
    // The parent folder is not created on demand; a missing one is an error.
    EXPECT_FALSE(FileUtil::WriteAllTextAtomic(dir / "missing/save.json", "x", &error));
    EXPECT_NE(error.find("missing/save.json"), std::string::npos) << error;

    // A folder in the way of the rename: the write fails and the folder is untouched.
    const auto folder = dir / "taken";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(folder / "inner", "kept"));
    // Cleared so that the message of the first failure can't satisfy the next check.
    error.clear();
    EXPECT_FALSE(FileUtil::WriteAllTextAtomic(folder, "new", &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(FileUtil::ReadAllText(folder / "inner"), "kept");
    // The one entry is the folder "taken"; its inner file isn't counted. A temporary file left by
    // the failed rename would make it two.
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(FileUtilTest, ReadErrorsNameTheFile) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(FileUtil::ReadAllText(dir / "absent.txt", &error).has_value());
    EXPECT_NE(error.find("absent.txt"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(FileUtil::ReadAllText(dir.path(), &error).has_value());
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST(FileUtilTest, ExistsAndDelete) {
    TempDir dir;
    const auto path = dir / "a.txt";
    EXPECT_FALSE(FileUtil::Exists(path));
    EXPECT_TRUE(FileUtil::Delete(path));  // nothing to delete is fine
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(path, "x"));
    EXPECT_TRUE(FileUtil::Exists(path));
    EXPECT_TRUE(FileUtil::Delete(path));
    EXPECT_FALSE(FileUtil::Exists(path));
    std::string error;
    // The folder is empty again by now, so the refusal can't come from it having content.
    EXPECT_FALSE(FileUtil::Delete(dir.path(), &error));  // a folder is not a file
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine

/*
 * Checks FileUtil's whole-file write, read, delete and clean-up calls against real files in a
 * temporary folder. Content goes in through WriteAllTextAtomic and comes back through ReadAllText,
 * while counts and name sets of the folder show whether a write left anything beside its target.
 * The clean-up test forges leftovers of a dead and of a running process, so it depends on fork and
 * getpid.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "Engine/Storage/FileUtil.h"
#include "TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Counts direct entries without descending, and a folder counts as one, so a temporary file left
// next to the target gives 2.
int FilesIn(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(FileUtilTest, AtomicWriteReplacesWholeContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto path = dir / "save.json";
    // The length is passed because a plain C string would end at the NUL: a, NUL, b, 0xff and
    // newline make 5 bytes.
    const std::string binary("a\0b\xff\n", 5);
    // The contents get shorter, down to nothing, so old bytes left behind by a write would show up
    // in the read.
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
    EXPECT_FALSE(FileUtil::WriteAllTextAtomic(dir / "missing/save.json", "x", &error));
    EXPECT_NE(error.find("missing/save.json"), std::string::npos) << error;

    // A folder in the way of the rename: the write fails and the folder is untouched.
    const auto folder = dir / "taken";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(FileUtil::WriteAllTextAtomic(folder / "inner", "kept"));
    error.clear();
    EXPECT_FALSE(FileUtil::WriteAllTextAtomic(folder, "new", &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(FileUtil::ReadAllText(folder / "inner"), "kept");
    // The one entry is the folder in the way: neither failed write left a file or created the
    // missing parent.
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
    EXPECT_FALSE(FileUtil::Delete(dir.path(), &error));  // a folder is not a file
    EXPECT_FALSE(error.empty());
}

// A pid that no process holds any more: a child that has exited and been reaped.
pid_t DeadPid() {
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // inherited from the test process.
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, the exited child is a zombie that still holds its pid.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(FileUtilTest, StaleTemporaryFilesOfInterruptedWritesAreRemoved) {
    TempDir dir;
    namespace fs = std::filesystem;
    const std::string dead = std::to_string(DeadPid());
    const std::string live = std::to_string(::getpid());
    auto make = [&](const std::string& name) {
        ASSERT_TRUE(FileUtil::WriteAllTextAtomic(dir / name, "partial"));
    };
    // Removed: the writer is gone, or the file is older than any write takes.
    make("LoadData.json.tmp-" + dead + "-0");
    make("prefs.sqlite.tmp-" + dead + "-17");
    // The pid is that of this running test, so age alone, set five minutes back below, makes the
    // file stale.
    make("BgMold.json.tmp-" + live + "-1");
    fs::last_write_time(dir / ("BgMold.json.tmp-" + live + "-1"),
                        fs::file_time_type::clock::now() - std::chrono::minutes(5));
    // Kept: a write of a running process, and everything not named like a temporary file.
    const std::set<std::string> kept = {
        "LoadData.json",          "LoadData.json.tmp-" + live + "-2",
        "notes.tmp-" + dead,      "notes.tmp-" + dead + "-x",
        "notes.tmp--1-0",         ".tmp-" + dead + "-0",
        "LoadData.json.corrupt-1"};
    // A dead pid does not condemn a name of another shape: one lacks the final number, one ends in
    // x, one has nothing before .tmp-.
    for (const std::string& name : kept)
        make(name);
    fs::create_directory(dir / ("folder.tmp-" + dead + "-0"));

    // Two files of the dead process and the aged one make 3; the folder with a matching name
    // stays.
    EXPECT_EQ(FileUtil::RemoveStaleTemporaryFiles(dir.path()), 3);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.insert(entry.path().filename().string());
    std::set<std::string> expected = kept;
    expected.insert("folder.tmp-" + dead + "-0");
    EXPECT_EQ(left, expected);
    EXPECT_EQ(FileUtil::RemoveStaleTemporaryFiles(dir / "absent"), 0);
}

}  // namespace
}  // namespace engine

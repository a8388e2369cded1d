// A child process writes in a loop and reports every finished call through a pipe; it is
// killed with SIGKILL at a random moment. Everything it reported must be there afterwards,
// and the file must be whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

constexpr int kRounds = 6;

std::string StringValue(int64_t i) {
    return "value-" + std::to_string(i * 7919) + "-end";
}

// A file whose content depends on its version, in sizes that vary between versions.
// The bodies are built once (before forking), so the child spends its time writing.
std::string FileContent(int64_t version) {
    static const std::vector<std::string> bodies = [] {
        std::vector<std::string> made;
        for (size_t variant = 0; variant < 3; ++variant) {
            std::string body((1 + variant) << 20, ' ');
            for (size_t i = 0; i < body.size(); ++i)
                body[i] = static_cast<char>('a' + (i + variant) % 26);
            made.push_back(std::move(body));
        }
        return made;
    }();
    return "version " + std::to_string(version) + "\n" + bodies[version % 3] + "\nend\n";
}

// Forks a child that runs `step(i)` for i = first, first + 1, ... and reports each finished
// i; kills it after a random number of reports plus a random delay. Returns the reported
// numbers. The child never returns into the test framework.
template <class Step>
std::vector<int64_t> RunAndKill(int64_t first, std::mt19937& rng, size_t maxReports,
                                unsigned maxDelayUs, Step step) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        for (int64_t i = first; i < first + 1000000; ++i) {
            step(i);
            if (::write(fds[1], &i, sizeof i) != sizeof i)
                ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::vector<int64_t> reported;
    const size_t killAfter = 1 + rng() % maxReports;
    auto readOne = [&] {
        int64_t value;
        size_t got = 0;
        while (got < sizeof value) {
            ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        reported.push_back(value);
        return true;
    };
    while (reported.size() < killAfter && readOne()) {
    }
    ::usleep(static_cast<useconds_t>(rng() % maxDelayUs));
    ::kill(child, SIGKILL);
    while (readOne()) {  // reports already in the pipe were finished calls too
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return reported;
}

TEST(CrashSafetyTest, PlayerPrefsKeepEveryFinishedSetAcrossSigkill) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    std::mt19937 rng(20240611);
    PlayerPrefs::Close();  // no checkpoint thread in the parent while forking

    std::vector<int64_t> allReported;
    for (int round = 0; round < kRounds; ++round) {
        const int64_t first = round * 1000000;
        auto reported = RunAndKill(first, rng, 40, 3000, [&](int64_t i) {
            if (i == first && !PlayerPrefs::Open(path))
                ::_exit(3);
            PlayerPrefs::SetInt("int." + std::to_string(i), static_cast<int>(i));
            PlayerPrefs::SetString("str." + std::to_string(i), StringValue(i));
            PlayerPrefs::SetFloat("last", static_cast<float>(i));
        });
        ASSERT_FALSE(reported.empty()) << "round " << round;
        allReported.insert(allReported.end(), reported.begin(), reported.end());

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "round " << round;
        for (int64_t i : allReported) {
            ASSERT_EQ(PlayerPrefs::GetInt("int." + std::to_string(i), -1), i);
            ASSERT_EQ(PlayerPrefs::GetString("str." + std::to_string(i)), StringValue(i));
        }
        // Whatever else is there is a whole, correct value of a call that did not report.
        for (const auto& entry : PlayerPrefs::Entries()) {
            if (entry.key.rfind("int.", 0) == 0) {
                EXPECT_EQ(std::get<int>(entry.value), std::stoi(entry.key.substr(4)));
            } else if (entry.key.rfind("str.", 0) == 0) {
                EXPECT_EQ(std::get<std::string>(entry.value),
                          StringValue(std::stoll(entry.key.substr(4))));
            }
        }
        EXPECT_GE(PlayerPrefs::GetFloat("last", -1), static_cast<float>(reported.back()));
        PlayerPrefs::Close();
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

TEST(CrashSafetyTest, AtomicWriteLeavesOldOrNewFileAcrossSigkill) {
    TempDir dir;
    const auto path = dir / "save.txt";
    std::mt19937 rng(777);
    int64_t lastVersion = -1;
    FileContent(0);
    for (int round = 0; round < kRounds; ++round) {
        // Megabyte files and a delay up to a whole write cycle, so kills land inside the
        // write as well as inside the fsync.
        auto reported = RunAndKill(lastVersion + 1, rng, 3, 20000, [&](int64_t version) {
            if (!FileUtil::WriteAllTextAtomic(path, FileContent(version)))
                ::_exit(3);
        });
        ASSERT_FALSE(reported.empty()) << "round " << round;

        std::string error;
        auto text = FileUtil::ReadAllText(path, &error);
        ASSERT_TRUE(text.has_value()) << error;
        const int64_t version = std::stoll(text->substr(8, text->find('\n') - 8));
        // The last reported write, or the one after it if it finished before the kill.
        EXPECT_TRUE(version == reported.back() || version == reported.back() + 1)
            << "round " << round << ": version " << version << ", reported " << reported.back();
        ASSERT_TRUE(*text == FileContent(version))
            << "torn file in round " << round << ": " << text->size() << " bytes, expected "
            << FileContent(version).size();
        lastVersion = version;
    }
}

}  // namespace
}  // namespace engine

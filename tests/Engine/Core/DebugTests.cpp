#include "Engine/Core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// The log-message notification hears the main thread only, may log itself without hearing
// its own lines again, and never blocks another thread's writes while it runs.
TEST(DebugTest, MainThreadListenersHearMainThreadLinesOnce) {
    Debug::SetConsoleEnabled(false);
    std::vector<LogLine> heard;
    const size_t id = Debug::AddMainThreadListener([&](const LogLine& line) {
        heard.push_back(line);
        Debug::LogError("heard: " + line.text);  // would recurse without the guard
        std::thread([] { Debug::Log("from a worker inside the listener"); }).join();
    });
    Debug::LogError("first");
    Debug::LogWarning("second");
    std::thread([] { Debug::LogError("worker"); }).join();
    Debug::RemoveMainThreadListener(id);
    Debug::LogError("after");
    Debug::SetConsoleEnabled(true);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].level, LogLevel::Error);
    EXPECT_EQ(heard[0].text, "first");
    EXPECT_EQ(heard[1].level, LogLevel::Warning);
    EXPECT_EQ(heard[1].text, "second");
}

}  // namespace
}  // namespace engine

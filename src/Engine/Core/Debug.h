// The engine's log: three levels, console output above a chosen level, and sinks
// that tests and the automation dump use to capture every line. Thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
  public:
    static void Log(std::string_view text) { Write(LogLevel::Log, text); }
    static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed to stderr (sinks still see them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    // The game's own switch for log output (a build setting); off drops every line.
    static void SetLogEnabled(bool enabled);
    static bool IsLogEnabled();

    using Sink = std::function<void(const LogLine&)>;
    static size_t AddSink(Sink sink);
    static void RemoveSink(size_t id);

    // The log-message notification: a listener hears every line written on the main
    // thread (the one that started the process), after the line went out and outside the
    // log's lock, so it may write lines itself; those do not reach the listeners again.
    // Lines written on other threads never reach it. Add and remove on the main thread.
    using Listener = std::function<void(const LogLine&)>;
    static size_t AddMainThreadListener(Listener listener);
    static void RemoveMainThreadListener(size_t id);

    static const char* LevelName(LogLevel level);

    // How outside text (a download, a reply) goes into the log: at most `maxBytes`, with
    // control characters and bytes outside printable ASCII as \n, \t or \xNN, and the
    // whole size when cut: `<html>\n<head... (104857600 bytes)`.
    static std::string Preview(std::string_view text, size_t maxBytes = 120);
};

// Collects every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

  private:
    size_t sinkId_;
    struct State;
    State* state_;
};

}  // namespace engine

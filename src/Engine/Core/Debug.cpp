/*
 * Carries each line from Write to stderr, to the sinks and to the main-thread listeners. One mutex
 * guards the settings and both receiver lists: console and sinks are served while it is held,
 * listeners after it is released. LogCapture is built on a sink and keeps its lines in a separate
 * state with its own mutex.
 */
#include "Engine/Core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Log;
    bool consoleEnabled = true;
    bool logEnabled = true;
    // Sinks and listeners draw from the same counter, so an id is never shared between the two.
    size_t nextSinkId = 1;
    std::map<size_t, Debug::Sink> sinks;
    // Copied on change, so a write takes a reference under the lock and calls outside it.
    using Listeners = std::vector<std::pair<size_t, Debug::Listener>>;
    // Null when there are no listeners, which lets Write return early.
    std::shared_ptr<const Listeners> listeners;
};

// Static initialisation runs on the thread that starts the process.
const std::thread::id kMainThread = std::this_thread::get_id();
// Set while this thread is calling listeners. Without it, a listener that writes a line would be
// called again for that line, without end.
thread_local bool tInListener = false;

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// The limit counts bytes of the input, so the result can be longer: one byte 0x1b becomes the four
// characters \x1b. Backslashes are doubled so that a typed \n can be told from a real line break.
std::string Debug::Preview(std::string_view text, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string preview;
    const size_t shown = std::min(text.size(), maxBytes);
    preview.reserve(shown + 32);
    for (size_t i = 0; i < shown; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and give a wrong index into
        // kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            preview += "\\n";
        } else if (c == '\t') {
            preview += "\\t";
        } else if (c == '\\') {
            preview += "\\\\";
        } else if (c < 0x20 || c >= 0x7f) {
            preview += "\\x";
            preview += kHex[c >> 4];
            preview += kHex[c & 0xf];
        } else {
            preview += static_cast<char>(c);
        }
    }
    if (shown < text.size())
        preview += "... (" + std::to_string(text.size()) + " bytes)";
    return preview;
}

const char* Debug::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "log";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

void Debug::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    std::shared_ptr<const LogState::Listeners> listeners;
    LogLine line{level, std::string(text)};
    {
        // Ends with the block, before any listener runs.
        std::lock_guard lock(state.mutex);
        if (!state.logEnabled)
            return;
        if (state.consoleEnabled && level >= state.consoleLevel) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
        }
        // Sinks run under the log's lock, which is not recursive, so a sink must not write to the
        // log or add or remove sinks.
        for (auto& [id, sink] : state.sinks)
            sink(line);
        // Holding a reference keeps this list alive and unchanged if a listener adds or removes
        // one meanwhile; such a change takes effect from a later line.
        if (state.listeners && !tInListener && std::this_thread::get_id() == kMainThread)
            listeners = state.listeners;
    }
    if (!listeners)
        return;
    tInListener = true;
    for (const auto& [id, listener] : *listeners) {
        // One listener's exception does not stop the next. The error line written for it goes to
        // the console and sinks only, since tInListener is still set.
        try {
            listener(line);
        } catch (const std::exception& e) {
            // Not the writer's failure; this line reaches no listener.
            Write(LogLevel::Error, std::string("log listener failed: ") + e.what());
        }
    }
    tInListener = false;
}

size_t Debug::AddMainThreadListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Changes a copy and then swaps it in, because Write may be walking the present list without
    // the lock.
    auto next = state.listeners ? std::make_shared<LogState::Listeners>(*state.listeners)
                                : std::make_shared<LogState::Listeners>();
    const size_t id = state.nextSinkId++;
    next->emplace_back(id, std::move(listener));
    state.listeners = std::move(next);
    return id;
}

void Debug::RemoveMainThreadListener(size_t id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.listeners)
        return;
    auto next = std::make_shared<LogState::Listeners>();
    for (const auto& entry : *state.listeners)
        if (entry.first != id)
            next->push_back(entry);
    // Going back to null after the last removal restores the early return in Write.
    state.listeners = next->empty() ? nullptr : std::move(next);
}

void Debug::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Debug::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

void Debug::SetLogEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().logEnabled = enabled;
}

bool Debug::IsLogEnabled() {
    std::lock_guard lock(State().mutex);
    return State().logEnabled;
}

size_t Debug::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    size_t id = State().nextSinkId++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(size_t id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(new State) {
    // Captures the state pointer and not the LogCapture. Lock order is the log's mutex first, then
    // the capture's; the reading methods take only the second.
    sinkId_ = Debug::AddSink([state = state_](const LogLine& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // Must come before the delete: RemoveSink waits for the lock that Write holds while calling
    // sinks, so afterwards no call can still be using the state.
    Debug::RemoveSink(sinkId_);
    delete state_;
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& line : state_->lines) {
        if (line.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& line : state_->lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine

/*
 * Turns script text into typed commands, all or nothing. ParseScript cuts off one line at a time,
 * drops its comment, splits it into words and picks a branch by the first word; the branch checks
 * its arguments before the command joins the list. The helpers work on views into the caller's
 * text, and only file names and paths are copied into the command. The first bad line ends the
 * parse with an error that carries its line number.
 */
#include "Engine/Automation/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Splits at runs of spaces and tabs, so repeated blanks give no empty words. The views point into
// the line and live only as long as the script text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The rest of the line after the command word, trimmed: paths and file names may hold spaces.
std::string_view Rest(std::string_view line, std::string_view command) {
    // Only blanks can stand before the command word, so the first match is the command itself: "
    // tap a/b c " leaves " a/b c " here, and the loops below trim it to "a/b c".
    std::string_view rest = line.substr(line.find(command) + command.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    return rest;
}

// Accepts a word only if the whole of it is one finite number: "5s" stops before the end and is
// refused, and so are "inf" and "nan", which from_chars itself would parse.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    // The second condition lets an empty script through once; it then has no words and leaves by
    // the break, giving no commands and no error.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // The cut is made before the words are split, so a '#' inside a path or file name ends the
        // line too: "tap a#b" becomes "tap a".
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // Files with CRLF line ends leave a '\r' here. Words does not count it as a blank, so
        // "quit\r" would otherwise be an unknown command.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto words = Words(line);
        if (words.empty()) {
            if (text.empty())
                break;
            continue;
        }
        // Clearing the list keeps a refused script from being played up to its bad line.
        auto fail = [&](const std::string& why) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            return result;
        };
        const std::string_view name = words[0];
        ScriptCommand command{};
        command.line = lineNumber;
        // The command word is itself in the list, hence the n + 1.
        auto expectArgs = [&](size_t n) { return words.size() == n + 1; };

        if (name == "wait") {
            // A wrong argument count and an unreadable number both end as nullopt, so one test
            // below refuses either.
            auto seconds = expectArgs(1) ? Number(words[1]) : std::nullopt;
            if (!seconds || *seconds < 0 || *seconds > kMaxWaitSeconds)
                return fail("wait takes a number of seconds from 0 to 3600");
            command.kind = ScriptCommand::Kind::Wait;
            command.seconds = *seconds;
        } else if (name == "frames") {
            auto n = expectArgs(1) ? Number(words[1]) : std::nullopt;
            // The range is checked before the cast, because converting a double that does not fit
            // an int is undefined. 2.5 fails as its floor is 2.
            if (!n || *n < 0 || *n != std::floor(*n) || *n > kMaxFrames) {
                return fail("frames takes a whole number of frames from 0 to 1000000");
            }
            command.kind = ScriptCommand::Kind::Frames;
            command.count = static_cast<int>(*n);
        } else if (name == "tap" || name == "screenshot" || name == "dump") {
            // Takes the raw rest of the line and not words[1], which would stop at the first blank
            // of a name.
            const std::string_view rest = Rest(line, name);
            if (rest.empty())
                return fail(std::string(name) + " needs an argument");
            command.kind = name == "tap"          ? ScriptCommand::Kind::Tap
                           : name == "screenshot" ? ScriptCommand::Kind::Screenshot
                                                  : ScriptCommand::Kind::Dump;
            command.text = std::string(rest);
        } else if (name == "tap-cell" || name == "down" || name == "move" || name == "up") {
            auto x = expectArgs(2) ? Number(words[1]) : std::nullopt;
            auto y = expectArgs(2) ? Number(words[2]) : std::nullopt;
            // Within this bound each whole number is exact in a float, so cell numbers survive the
            // casts below unchanged.
            if (!x || !y || std::fabs(*x) > 1e6 || std::fabs(*y) > 1e6) {
                return fail(std::string(name) + " takes two numbers X Y");
            }
            command.kind = name == "tap-cell" ? ScriptCommand::Kind::TapCell
                           : name == "down"   ? ScriptCommand::Kind::Down
                           : name == "move"   ? ScriptCommand::Kind::Move
                                              : ScriptCommand::Kind::Up;
            // Fractions are refused for cells only; down, move and up keep them.
            if (command.kind == ScriptCommand::Kind::TapCell &&
                (*x != std::floor(*x) || *y != std::floor(*y))) {
                return fail("tap-cell takes whole cell numbers");
            }
            command.x = static_cast<float>(*x);
            command.y = static_cast<float>(*y);
        } else if (name == "focus") {
            if (!expectArgs(1) || (words[1] != "on" && words[1] != "off")) {
                return fail("focus takes on or off");
            }
            command.kind = ScriptCommand::Kind::Focus;
            command.on = words[1] == "on";
        } else if (name == "quit") {
            if (!expectArgs(0))
                return fail("quit takes no argument");
            command.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command \"" + std::string(name) + "\"");
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace engine

/*
 * Turns the argument list into an Options record in one pass from left to right. Each option that
 * takes a value consumes the next argument, checks it and stores it, so a repeated option keeps
 * its last value. The first bad argument stops the pass with an error text, and callers must check
 * ok() before using the options, which may be half filled by then.
 */
#include "App/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// Accepts the text only if the whole of it is one number that fits T: from_chars stops at the
// first character it can't use, so "12x" ends early and is refused. Empty text, a leading space or
// "+", and overflow fail as well. `out` may already be changed when this returns false, as with
// "12x", which leaves 12 in it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first "x": "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and is refused. Both sides must lie within the screen limits, ends included.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= kMinScreenSide && height >= kMinScreenSide && width <= kMaxScreenSide &&
           height <= kMaxScreenSide;
}

}  // namespace

// The defaults quoted here are typed by hand, so a changed default in Options needs the same
// change in this text.
std::string Usage() {
    return "Usage: number-game [options]\n"
           "  --headless             run without a window (software rendering)\n"
           "  --dt SECONDS           fixed frame time (default 1/60 headless)\n"
           "  --size WxH             screen size in pixels (default 540x960)\n"
           "  --data-dir DIR         folder for saved progress and settings\n"
           "  --seed N               seed of the random numbers\n"
           "  --lang TEXT            device language, e.g. en_US or ar_SA\n"
           "  --referrer TEXT        install referrer the store gives this run (may be\n"
           "                         empty), e.g. utm_source=fb&utm_campaign=spring\n"
           "  --backend MODE         embedded (default), off, or the server URL\n"
           "  --attribution-network NAME\n"
           "                         the embedded backend's attribution verdict: Organic,\n"
           "                         or a campaign's network (default: a campaign)\n"
           "  --script FILE          run an automation script, then quit\n"
           "  --screenshot FILE      write a PNG of the last frame before quitting\n"
           "  --draw-every-frame     draw every frame, even unchanged ones (headless\n"
           "                         runs otherwise draw only for screenshots)\n"
           "  --log-level LEVEL      log, warning or error (console output)\n"
           "  --autoplay N           play N merges (random mergeable tiles, windows\n"
           "                         answered), then quit\n"
           "  --demo                 show the engine demo scene instead of the puzzle\n"
           "  --help                 show this help\n";
}

ParsedOptions ParseCommandLine(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Returns a copy of `parsed` with the error set, so a caller can write `return fail(...)` in
    // one step.
    auto fail = [&](std::string why) {
        parsed.error = std::move(why);
        return parsed;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: "--lang --headless" sets the language to
        // "--headless". False means the list has ended.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--autoplay") {
            // Zero is refused because it is what the field holds when the option is not given.
            if (!value(v) || !ParseNumber(v, o.autoplay) || o.autoplay < 1) {
                return fail("--autoplay takes a number of merges, at least 1");
            }
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--dt") {
            // from_chars also reads "nan", which would pass both range comparisons since each is
            // false for it; the isfinite test is what stops it.
            if (!value(v) || !ParseNumber(v, o.frameSeconds) || !std::isfinite(o.frameSeconds) ||
                o.frameSeconds < kMinFrameSeconds || o.frameSeconds > kMaxFrameSeconds) {
                return fail("--dt takes a frame time in seconds, from 0.0001 to 1");
            }
            o.fixedFrameTime = true;
        } else if (arg == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) {
                return fail("--size takes WIDTHxHEIGHT in pixels, each 64 to 4096");
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return fail("--data-dir takes a folder");
        } else if (arg == "--seed") {
            // Parsed into a local so that o.seed stays unset unless the text is valid. The type is
            // unsigned, so "-5" is refused.
            unsigned seed = 0;
            if (!value(v) || !ParseNumber(v, seed))
                return fail("--seed takes a whole number");
            o.seed = seed;
        } else if (arg == "--lang") {
            if (!value(o.lang) || o.lang.empty())
                return fail("--lang takes a language, e.g. ar_SA");
        } else if (arg == "--referrer") {
            if (!value(v))
                return fail("--referrer takes the referrer text (it may be empty)");
            // Stored even when empty, which keeps "given as empty" apart from "not given", where
            // the optional has no value.
            o.referrer = v;
        } else if (arg == "--attribution-network") {
            if (!value(o.attributionNetwork) || o.attributionNetwork.empty())
                return fail("--attribution-network takes a network name, e.g. Organic");
        } else if (arg == "--backend") {
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            if (!value(o.backend) ||
                (o.backend != "embedded" && o.backend != "off" &&
                 o.backend.rfind("http://", 0) != 0 && o.backend.rfind("https://", 0) != 0)) {
                return fail("--backend takes embedded, off, or an http(s):// URL");
            }
        } else if (arg == "--script") {
            if (!value(o.script) || o.script.empty())
                return fail("--script takes a file");
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return fail("--screenshot takes a file");
        } else if (arg == "--log-level") {
            if (!value(v))
                return fail("--log-level takes log, warning or error");
            if (v == "log") {
                o.logLevel = engine::LogLevel::Log;
            } else if (v == "warning") {
                o.logLevel = engine::LogLevel::Warning;
            } else if (v == "error") {
                o.logLevel = engine::LogLevel::Error;
            } else {
                return fail("--log-level takes log, warning or error");
            }
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    return parsed;
}

}  // namespace app

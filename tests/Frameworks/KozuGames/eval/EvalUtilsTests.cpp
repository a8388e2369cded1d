/*
 * Runs Lua expressions through EvalUtils::EvalExpression2 and checks both the boolean answer and
 * the way failures are reported. The fixture installs an error tracker that appends to its own
 * list, so a test can demand that nothing was reported, or use ExpectFailure to demand exactly one
 * report holding a given fragment. The tests go from truth rules and value passing to errors, the
 * reduced set of globals, resource limits and the separation between evaluations. The tracker is
 * set on the class, not on an object, so it has to be installed and removed around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/eval/EvalUtils.h"

namespace KozuGames::eval {
namespace {

using engine::LogCapture;
using engine::LogLevel;

struct TrackedEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

class EvalUtilsTest : public ::testing::Test {
  protected:
    EvalUtilsTest() {
        EvalUtils::SetErrorTracker(
            [this](const std::string& name, const std::map<std::string, std::string>& parameters) {
                tracked.push_back({name, parameters});
            });
    }
    // The tracker lambda holds `this`. Left installed, it would push into a destroyed vector at
    // the next failing evaluation.
    ~EvalUtilsTest() override { EvalUtils::SetErrorTracker(nullptr); }

    // False, tracked once, logged with the same text; the text holds `fragment`.
    void ExpectFailure(const std::string& expression, const std::string& fragment,
                       const EvalValues& values = {}) {
        // Cleared first, so that a loop of cases counts only the reports of the current
        // expression.
        tracked.clear();
        LogCapture log;
        EXPECT_FALSE(EvalUtils::EvalExpression2(expression, values)) << expression;
        // An assertion, since tracked[0] is read below. It leaves only this helper, so the
        // caller's loop still goes on to its next case.
        ASSERT_EQ(tracked.size(), 1u) << expression;
        EXPECT_EQ(tracked[0].name, "EvalExpression2Error");
        ASSERT_EQ(tracked[0].parameters.size(), 1u);
        const std::string& error = tracked[0].parameters.at("error");
        EXPECT_NE(error.find(fragment), std::string::npos) << expression << " -> " << error;
        // The log line is the event name, "==" and the very text the tracker received, which keeps
        // the two reports in step.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "EvalExpression2Error==" + error)) << expression;
    }

    std::vector<TrackedEvent> tracked;
};

TEST_F(EvalUtilsTest, OnlyTrueAndNonZeroNumbersAnswerTrue) {
    // Stricter than Lua's own truthiness: strings and tables answer false here although Lua treats
    // them as true in a condition. Of several results the first decides, so "1, 0" is true and "0,
    // 1" is false. `and` and `or` hand back an operand: "3 > 2 and 5" yields 5, hence true, while
    // "nil or 0" yields 0, hence false.
    const std::pair<const char*, bool> cases[] = {
        {"true", true},
        {"false", false},
        {"nil", false},
        {"0", false},
        {"1", true},
        {"-2.5", true},
        {"0.0", false},
        {"-0.0", false},
        {"'true'", false},
        {"'1'", false},
        {"{}", false},
        {"1, 0", true},
        {"0, 1", false},
        {"not nil", true},
        {"3 > 2 and 5", true},
        {"nil or 0", false},
        {"math.max(1, 4) == 4", true},
        {"#('abc') == 3", true},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(EvalUtils::EvalExpression2(expression, {}), expected) << expression;
    // A false answer is not a failure: none of these expressions may be reported.
    EXPECT_TRUE(tracked.empty());
}

TEST_F(EvalUtilsTest, ComparesTheGivenValues) {
    EXPECT_TRUE(EvalUtils::EvalExpression2("times >= 3", {{"times", 3}}));
    EXPECT_FALSE(EvalUtils::EvalExpression2("times >= 3", {{"times", 2}}));
    EXPECT_TRUE(EvalUtils::EvalExpression2("times >= 3 and contribution > 0.5",
                                           {{"times", 4}, {"contribution", 0.75}}));
    // 0.5f is exact in binary, so it reaches Lua as exactly 0.5 and the strict comparison fails.
    EXPECT_FALSE(EvalUtils::EvalExpression2("times >= 3 and contribution > 0.5",
                                            {{"times", 4}, {"contribution", 0.5f}}));
    EXPECT_TRUE(EvalUtils::EvalExpression2(
        "utmSource == 'google-play' and string.find(utmCampaign, 'fb_') == 1",
        {{"utmSource", "google-play"}, {"utmCampaign", "fb_spring"}, {"anId", ""}}));
    // A name that was not given is nil.
    EXPECT_TRUE(EvalUtils::EvalExpression2("undefinedName == nil", {{"times", 1}}));
    // A missing name on its own is just nil and answers false without a report. Doing arithmetic
    // on it is an error, as a later test shows.
    EXPECT_FALSE(EvalUtils::EvalExpression2("conditionTimes", {}));
    EXPECT_TRUE(tracked.empty());
}

TEST_F(EvalUtilsTest, EveryValueKindArrivesAsALuaValue) {
    // The explicit length 3 keeps the zero byte in the middle; built from the literal alone, the
    // string would end after "a".
    const EvalValues values = {
        {"whole", 7},    {"double", 0.25}, {"single", 0.1f}, {"text", std::string("a\0b", 3)},
        {"digits", "3"},
    };
    // 0.1f widened to double is about 0.1000000015, so it differs from Lua's 0.1 by roughly
    // 1.5e-9: unequal, yet within 1e-7. Lua compares a string and a number as unequal without
    // converting, so '3' must not equal 3. Indices start at 1, which makes byte(2) the embedded
    // zero.
    const char* checks[] = {
        "math.type(whole) == 'integer' and whole == 7",
        "math.type(double) == 'float' and double == 0.25",
        "math.type(single) == 'float' and single ~= 0.1 and math.abs(single - 0.1) < 1e-7",
        "type(text) == 'string' and #text == 3 and text:byte(2) == 0",
        "digits ~= 3 and digits == '3'",
    };
    for (const char* check : checks)
        EXPECT_TRUE(EvalUtils::EvalExpression2(check, values)) << check;
    EXPECT_TRUE(tracked.empty());
}

TEST_F(EvalUtilsTest, ErrorsAnswerFalseAndAreTrackedOnce) {
    // The prefix "expression:1:" is the chunk name and line that Lua puts before a syntax error.
    // An error value need not be text: a number is turned into its digits, while a table gets a
    // fixed message naming its type.
    const std::pair<const char*, const char*> cases[] = {
        {"times >=", "expression:1:"},
        {"", "gave no value"},
        {"   ", "gave no value"},
        {"unknown + 1", "attempt to perform arithmetic on a nil value (global 'unknown')"},
        {"1 end", "expression:1:"},
        {"error('boom')", "boom"},
        {"error({})", "(error object is a table value)"},
        {"error(42)", "42"},
        {"(", "expression:1:"},
        {"string.rep(", "expression:1:"},
    };
    for (const auto& [expression, fragment] : cases)
        ExpectFailure(expression, fragment);
}

TEST_F(EvalUtilsTest, WithoutATrackerFailuresAreStillLogged) {
    EvalUtils::SetErrorTracker(nullptr);
    LogCapture log;
    // With no tracker set the failure path must skip the call and still write the log line.
    EXPECT_FALSE(EvalUtils::EvalExpression2("times >=", {}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EvalExpression2Error==expression:1:"));
}

TEST_F(EvalUtilsTest, NothingOutsideTheInterpreterIsReachable) {
    // Reading an absent global gives nil rather than an error, so a single expression can probe
    // them all. The `string` library itself stays; only its `dump` field is gone.
    EXPECT_TRUE(EvalUtils::EvalExpression2(
        "os == nil and io == nil and debug == nil and package == nil and require == nil and "
        "load == nil and loadstring == nil and dofile == nil and loadfile == nil and "
        "collectgarbage == nil and coroutine == nil and string.dump == nil",
        {}));
    // The fragments name the missing global, field or method, which shows that the call failed
    // because its target is nil and not for some reason inside a function that ran. A metatable is
    // refused as soon as it has a `__gc` key, even with the value false: Lua marks an object for
    // finalization when the key is present at setmetatable time, and a function could be stored
    // there afterwards.
    const std::pair<const char*, const char*> cases[] = {
        {"os.execute('true')", "global 'os'"},
        {"io.open('/etc/passwd')", "global 'io'"},
        {"require('os')", "global 'require'"},
        {"load('return 1')()", "global 'load'"},
        {"loadstring('return 1')", "global 'loadstring'"},
        {"dofile('/etc/passwd')", "global 'dofile'"},
        {"loadfile('/etc/passwd')", "global 'loadfile'"},
        {"debug.getinfo(1)", "global 'debug'"},
        {"package.loadlib('libc.so.6', 'system')", "global 'package'"},
        {"string.dump(math.max)", "field 'dump'"},
        {"(''):dump()", "method 'dump'"},
        {"\x1bLua\x54\x00\x19\x93\r\n\x1a\n\x04\x08\x08", "expression:1:"},  // bytecode
        {"setmetatable({}, {__gc = function() while true do end end})", "__gc"},
        {"setmetatable({}, {__gc = false})", "__gc"},
    };
    for (const auto& [expression, fragment] : cases)
        ExpectFailure(expression, fragment);
    // Metatables without finalizers still work.
    EXPECT_TRUE(EvalUtils::EvalExpression2(
        "setmetatable({}, {__index = function(_, key) return key * 2 end})[21] == 42", {}));
}

TEST_F(EvalUtilsTest, RunawayExpressionsAreStopped) {
    // Limits must end the evaluation even under pcall; if pcall caught them, the expression would
    // merely answer false and nothing would be tracked. A tail call such as `return f()` uses no
    // stack, so only the instruction budget ends it, while `1 + f()` keeps a frame for each level
    // and runs out of memory. Doubling a string needs just 30 rounds to reach 1 GiB, so there
    // memory gives out long before instructions do.
    const std::pair<const char*, const char*> cases[] = {
        {"(function() while true do end end)()", "instruction budget exceeded"},
        {"pcall(function() while true do end end)", "instruction budget exceeded"},
        {"(function() while true do pcall(function() while true do end end) end end)()",
         "instruction budget exceeded"},
        {"(function() local function f() return f() end return f() end)()",
         "instruction budget exceeded"},
        {"string.rep('x', 1e9)", "not enough memory"},
        {"(function() local t = {} for i = 1, 1e9 do t[i] = i end end)()", "not enough memory"},
        {"(function() local t = {} while true do t[#t + 1] = {} end end)()", "not enough memory"},
        {"(function() local s = 'x' while true do s = s .. s end end)()", "not enough memory"},
        {"(function() local function f() return 1 + f() end return f() end)()",
         "not enough memory"},
        {"pcall(string.rep, 'x', 1e9)", "not enough memory"},
        // Library loops in C that would not use memory or instructions.
        {"table.insert(setmetatable({}, {__len = function() return 1 << 40 end}), 1, 0)",
         "table too long"},
        {"table.remove(setmetatable({}, {__len = function() return 1 << 40 end}), 1)",
         "table too long"},
        {"table.sort(setmetatable({}, {__len = function() return 1 << 40 end}), rawequal)",
         "table too long"},
        {"table.move({}, 1, 1e15, 2)", "range too long"},
    };
    for (const auto& [expression, fragment] : cases)
        ExpectFailure(expression, fragment);
    // A huge count alone is not a runaway: this call must return normally and answer true.
    EXPECT_TRUE(EvalUtils::EvalExpression2("string.rep('', math.maxinteger) == ''", {}));
    // Each evaluation starts afresh: nothing is left over from the ones before.
    EXPECT_TRUE(EvalUtils::EvalExpression2("1 + 1 == 2", {}));
    EXPECT_TRUE(EvalUtils::EvalExpression2("leaked == nil", {}));
}

TEST_F(EvalUtilsTest, EachEvaluationHasItsOwnGlobals) {
    // The text is evaluated as an expression, so statements need a function around them that is
    // called at once. Without `local` the assignment creates a global, which the next evaluation
    // must not see.
    EXPECT_TRUE(EvalUtils::EvalExpression2("(function() leaked = 1 return true end)()", {}));
    EXPECT_TRUE(EvalUtils::EvalExpression2("leaked == nil", {}));
    // A value may shadow a library; only that evaluation sees it.
    EXPECT_TRUE(EvalUtils::EvalExpression2("math == 5", {{"math", 5}}));
    // The library is back under its name once the value that shadowed it is no longer given.
    EXPECT_TRUE(EvalUtils::EvalExpression2("math.abs(-1) == 1", {}));
}

}  // namespace
}  // namespace KozuGames::eval

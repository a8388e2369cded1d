// Runs one Lua expression in a fresh, locked-down interpreter and reports whether it
// held. The expressions come from the downloaded configuration, so nothing they do may
// reach files, processes or the rest of the game:
// - only the base, string, math, table and utf8 libraries, without dofile, loadfile,
//   load, collectgarbage, print and string.dump (so no io, os, package, debug, require);
// - text chunks only (precompiled bytecode is refused);
// - kInstructionBudget VM instructions, then "instruction budget exceeded";
// - kMemoryLimitBytes of interpreter memory, then Lua's "not enough memory";
//   an evaluation that reached either limit fails even if a pcall inside caught it;
// - no finalizers (__gc), which would run with the instruction budget switched off;
// - library loops that C code runs by a length (string.rep of empty text, table.insert,
//   table.remove, table.sort, table.move) are limited to kMaxTableSpan elements.
// Lua's pattern matching (string.find, match, gmatch, gsub) runs in C outside the
// instruction budget, so a pathological pattern can still take long.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace KozuGames::eval {

// A named value an expression can read: ints become Lua integers, doubles and floats Lua
// floats (a float is widened, so 0.1f reads as 0.100000001490116), texts Lua strings.
using EvalValue = std::variant<int, double, float, std::string>;
using EvalValues = std::map<std::string, EvalValue>;

struct SandboxOutcome {
    bool ok = false;      // false: `error` says why
    bool truthy = false;  // the first value was the boolean true or a number other than 0
    std::string error;
};

class LuaSandbox {
  public:
    static constexpr long kInstructionBudget = 1'000'000;
    static constexpr size_t kMemoryLimitBytes = size_t{4} << 20;
    static constexpr long kMaxTableSpan = static_cast<long>(kMemoryLimitBytes / 16);

    // Runs "return " + expression with each value as a global of its name.
    static SandboxOutcome Evaluate(std::string_view expression, const EvalValues& values);
};

}  // namespace KozuGames::eval

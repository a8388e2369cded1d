#include "Frameworks/KozuGames/eval/LuaSandbox.h"

#include <cstdint>
#include <cstdlib>

#include <lua.hpp>

namespace KozuGames::eval {

namespace {

constexpr int kHookIntervalInstructions = 1000;

// Owned by Evaluate's frame; trivially destructible, as everything a Lua error may
// unwind past must be.
struct SandboxState {
    size_t usedBytes = 0;
    size_t limitBytes = LuaSandbox::kMemoryLimitBytes;
    long instructionsLeft = LuaSandbox::kInstructionBudget;
    bool budgetExceeded = false;
    bool memoryRefused = false;
};

struct EvaluationJob {
    const char* chunk;
    size_t chunkSize;
    const EvalValues* values;
    bool truthy;
};

void* LimitedAlloc(void* userData, void* block, size_t oldSize, size_t newSize) {
    auto* state = static_cast<SandboxState*>(userData);
    if (!block)
        oldSize = 0;  // then it names the kind of object, not a size
    if (newSize == 0) {
        std::free(block);
        state->usedBytes -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > state->limitBytes - state->usedBytes) {
        state->memoryRefused = true;
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (!moved)
        return nullptr;
    state->usedBytes = state->usedBytes - oldSize + newSize;
    return moved;
}

SandboxState* StateOf(lua_State* L) {
    void* userData = nullptr;
    lua_getallocf(L, &userData);
    return static_cast<SandboxState*>(userData);
}

void CountHook(lua_State* L, lua_Debug* /*where*/) {
    SandboxState* state = StateOf(L);
    if (!state->budgetExceeded) {
        state->instructionsLeft -= kHookIntervalInstructions;
        if (state->instructionsLeft > 0)
            return;
        state->budgetExceeded = true;
        // Fail every instruction from now on, so a pcall inside the expression only
        // delays the end by one instruction.
        lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    }
    luaL_error(L, "instruction budget exceeded");
}

// Calls the original function (upvalue 1) with this call's arguments.
int CallOriginal(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// A finalizer runs with hooks off, outside the instruction budget, so none may be set.
// Lua marks an object for finalization only when its metatable has __gc at this call.
int GuardedSetMetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL)
            return luaL_error(L, "finalizers (__gc) are not allowed in expressions");
        lua_pop(L, 1);
    }
    return CallOriginal(L);
}

// string.rep of empty text loops `count` times in C without allocating anything.
int GuardedStringRep(lua_State* L) {
    size_t textLength = 0, separatorLength = 0;
    luaL_checklstring(L, 1, &textLength);
    const lua_Integer count = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &separatorLength);
    if (count > 0 && textLength == 0 && separatorLength == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    return CallOriginal(L);
}

// table.insert, table.remove and table.sort loop in C over the table's length, which a
// sparse table or __len can make huge without using memory.
int GuardedTableLength(lua_State* L) {
    if (lua_type(L, 1) == LUA_TTABLE) {
        const lua_Integer length = luaL_len(L, 1);
        if (length > LuaSandbox::kMaxTableSpan || length < -LuaSandbox::kMaxTableSpan)
            return luaL_error(L, "table too long for an expression");
    }
    return CallOriginal(L);
}

int GuardedTableMove(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    if (last >= first && static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) >=
                             static_cast<lua_Unsigned>(LuaSandbox::kMaxTableSpan)) {
        return luaL_error(L, "range too long for an expression");
    }
    return CallOriginal(L);
}

// Replaces table[name] (table at the top of the stack) by `guard` around the original.
void Guard(lua_State* L, const char* name, lua_CFunction guard) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, guard, 1);
    lua_setfield(L, -2, name);
}

void Remove(lua_State* L, const char* name) {
    lua_pushnil(L);
    lua_setfield(L, -2, name);
}

void OpenSafeLibraries(lua_State* L) {
    static constexpr luaL_Reg kLibraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    for (const char* name : {"dofile", "loadfile", "load", "collectgarbage", "print"})
        Remove(L, name);
    Guard(L, "setmetatable", GuardedSetMetatable);
    lua_getfield(L, -1, LUA_STRLIBNAME);  // also the strings' metatable's __index
    Remove(L, "dump");
    Guard(L, "rep", GuardedStringRep);
    lua_pop(L, 1);
    lua_getfield(L, -1, LUA_TABLIBNAME);
    for (const char* name : {"insert", "remove", "sort"})
        Guard(L, name, GuardedTableLength);
    Guard(L, "move", GuardedTableMove);
    lua_pop(L, 2);
}

void SetValues(lua_State* L, const EvalValues& values) {
    lua_pushglobaltable(L);
    for (const auto& [name, value] : values) {
        lua_pushlstring(L, name.data(), name.size());
        if (const int* whole = std::get_if<int>(&value)) {
            lua_pushinteger(L, *whole);
        } else if (const double* number = std::get_if<double>(&value)) {
            lua_pushnumber(L, *number);
        } else if (const float* single = std::get_if<float>(&value)) {
            lua_pushnumber(L, static_cast<lua_Number>(*single));
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            lua_pushlstring(L, text->data(), text->size());
        } else {
            lua_pushnil(L);  // a valueless variant
        }
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

bool IsTruthy(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            return lua_tonumber(L, index) != 0;
        default:
            return false;
    }
}

// The protected part of an evaluation: every Lua error raised here unwinds to
// lua_pcall in Evaluate, past frames that hold only trivially destructible objects.
int RunExpression(lua_State* L) {
    auto* job = static_cast<EvaluationJob*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    OpenSafeLibraries(L);
    SetValues(L, *job->values);
    if (luaL_loadbufferx(L, job->chunk, job->chunkSize, "=expression", "t") != LUA_OK)
        return lua_error(L);
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookIntervalInstructions);
    lua_call(L, 0, LUA_MULTRET);
    lua_sethook(L, nullptr, 0, 0);
    // A limit the expression reached fails it even when a pcall inside caught the error.
    const SandboxState* state = StateOf(L);
    if (state->budgetExceeded)
        return luaL_error(L, "instruction budget exceeded");
    if (state->memoryRefused)
        return luaL_error(L, "not enough memory");
    if (lua_gettop(L) == 0)
        return luaL_error(L, "the expression gave no value");
    job->truthy = IsTruthy(L, 1);
    return 0;
}

// Never runs Lua code (no __tostring), so it is safe outside the protected call.
std::string ErrorText(lua_State* L) {
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        return std::string(text, length);
    }
    return std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
}

}  // namespace

SandboxOutcome LuaSandbox::Evaluate(std::string_view expression, const EvalValues& values) {
    SandboxOutcome outcome;
    std::string chunk = "return ";
    chunk += expression;
    SandboxState state;
    lua_State* L = lua_newstate(LimitedAlloc, &state);
    if (!L) {
        outcome.error = "cannot create the Lua interpreter";
        return outcome;
    }
    EvaluationJob job{chunk.data(), chunk.size(), &values, false};
    lua_pushcfunction(L, RunExpression);  // light C function and pointer: no allocation
    lua_pushlightuserdata(L, &job);
    const int status = lua_pcall(L, 1, 0, 0);
    // The expression is done; reading the error must not fail for want of memory.
    lua_sethook(L, nullptr, 0, 0);
    state.limitBytes = SIZE_MAX;
    if (status == LUA_OK) {
        outcome.ok = true;
        outcome.truthy = job.truthy;
    } else {
        outcome.error = ErrorText(L);
    }
    lua_close(L);
    return outcome;
}

}  // namespace KozuGames::eval

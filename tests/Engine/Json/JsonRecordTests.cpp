/*
 * Checks that records declared with JSON_RECORD turn into JSON text and back without loss, and
 * that bad input is refused with a message naming the field. Level covers the supported kinds of
 * field, Wallet the private ones and WideRecord a long field list; FilledLevel gives a Level whose
 * values are easy to spoil. Writing goes through ToJson, while reading goes through FromJson for a
 * new record or FromJsonOverwrite for an existing one. A failed read reports its reason through
 * the error string and leaves the target as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Engine/Json/Json.h"

namespace engine {
namespace {

struct Cell {
    int x = 0;
    int y = 0;
    bool locked = false;
    bool operator==(const Cell&) const = default;
};
// The order of this list is the order of the keys in the output, and the member names are the
// keys.
JSON_RECORD(Cell, x, y, locked)

enum class Difficulty { Easy = 0, Hard = 2 };

// Several defaults differ from zero (7, "untitled", 1.5, 0.25), so a test can tell a default that
// was kept from a field that was cleared.
struct Level {
    int id = 7;
    std::string name = "untitled";
    float speed = 1.5f;
    double ratio = 0.25;
    int64_t seed = 0;
    bool hard = false;
    Difficulty difficulty = Difficulty::Easy;
    std::vector<int> goals;
    std::vector<Cell> cells;
    Cell origin;
    std::map<std::string, int> counts;
    std::vector<float> weights;
    std::vector<std::vector<int>> grid;
    bool operator==(const Level&) const = default;
};
JSON_RECORD(Level, id, name, speed, ratio, seed, hard, difficulty, goals, cells, origin, counts,
            weights, grid)

class Wallet {
  public:
    Wallet() = default;
    Wallet(int64_t coins, std::string owner) : coins_(coins), owner_(std::move(owner)) {}
    int64_t coins() const { return coins_; }
    const std::string& owner() const { return owner_; }

  private:
    int64_t coins_ = 0;
    std::string owner_;
    // Placed inside the class because the fields are private. The trailing underscores become part
    // of the keys.
    JSON_RECORD_FRIEND(Wallet, coins_, owner_)
};

// Records with more fields than nlohmann's own macros take (64).
struct WideRecord {
    // Each field starts with its own number, so values that land in the wrong field show up.
    int f0 = 0;
    int f1 = 1;
    int f2 = 2;
    int f3 = 3;
    int f4 = 4;
    int f5 = 5;
    int f6 = 6;
    int f7 = 7;
    int f8 = 8;
    int f9 = 9;
    int f10 = 10;
    int f11 = 11;
    int f12 = 12;
    int f13 = 13;
    int f14 = 14;
    int f15 = 15;
    int f16 = 16;
    int f17 = 17;
    int f18 = 18;
    int f19 = 19;
    int f20 = 20;
    int f21 = 21;
    int f22 = 22;
    int f23 = 23;
    int f24 = 24;
    int f25 = 25;
    int f26 = 26;
    int f27 = 27;
    int f28 = 28;
    int f29 = 29;
    int f30 = 30;
    int f31 = 31;
    int f32 = 32;
    int f33 = 33;
    int f34 = 34;
    int f35 = 35;
    int f36 = 36;
    int f37 = 37;
    int f38 = 38;
    int f39 = 39;
    int f40 = 40;
    int f41 = 41;
    int f42 = 42;
    int f43 = 43;
    int f44 = 44;
    int f45 = 45;
    int f46 = 46;
    int f47 = 47;
    int f48 = 48;
    int f49 = 49;
    int f50 = 50;
    int f51 = 51;
    int f52 = 52;
    int f53 = 53;
    int f54 = 54;
    int f55 = 55;
    int f56 = 56;
    int f57 = 57;
    int f58 = 58;
    int f59 = 59;
    int f60 = 60;
    int f61 = 61;
    int f62 = 62;
    int f63 = 63;
    int f64 = 64;
    int f65 = 65;
    int f66 = 66;
    int f67 = 67;
    int f68 = 68;
    int f69 = 69;
};
JSON_RECORD(WideRecord, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16,
            f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33,
            f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50,
            f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67,
            f68, f69)

Level FilledLevel() {
    Level level;
    level.id = 3;
    level.name = "Lake \"Blue\"";
    // 0.1f is not exactly 0.1; widened to double it would print as 0.10000000149011612.
    level.speed = 0.1f;
    level.ratio = 2.0;
    // This is 2^53 + 1, which a double cannot hold. A detour through double would give a value
    // ending in 992.
    level.seed = 9007199254740993;
    level.hard = true;
    // Hard has the value 2 but is the second name, so the output shows that enums are written by
    // value and not by position.
    level.difficulty = Difficulty::Hard;
    level.goals = {128, 256};
    level.cells = {{1, 2, true}, {3, 4, false}};
    level.origin = {5, 6, false};
    // std::map sorts its keys, so "a" comes out before "b" although it is listed second.
    level.counts = {{"b", 2}, {"a", 1}};
    level.weights = {0.3f, 1.0f};
    level.grid = {{1}, {}};
    return level;
}

TEST(JsonRecordTest, CompactOutputKeepsDeclarationOrder) {
    // Whole floating-point values keep a ".0" (2.0 and 1.0), which sets them apart from the
    // integers in "goals".
    EXPECT_EQ(Json::ToJson(FilledLevel()),
              R"({"id":3,"name":"Lake \"Blue\"","speed":0.1,"ratio":2.0,)"
              R"("seed":9007199254740993,"hard":true,"difficulty":2,"goals":[128,256],)"
              R"("cells":[{"x":1,"y":2,"locked":true},{"x":3,"y":4,"locked":false}],)"
              R"("origin":{"x":5,"y":6,"locked":false},"counts":{"a":1,"b":2},)"
              R"("weights":[0.3,1.0],"grid":[[1],[]]})");
}

TEST(JsonRecordTest, PrettyOutputMatchesUnityStyle) {
    Level level;
    level.goals = {1, 2};
    level.cells = {{1, 2, true}};
    // Pretty output indents by four spaces and puts each list element on its own line, but empty
    // lists and maps stay on one line as [] and {}.
    EXPECT_EQ(Json::ToJson(level, true), R"({
    "id": 7,
    "name": "untitled",
    "speed": 1.5,
    "ratio": 0.25,
    "seed": 0,
    "hard": false,
    "difficulty": 0,
    "goals": [
        1,
        2
    ],
    "cells": [
        {
            "x": 1,
            "y": 2,
            "locked": true
        }
    ],
    "origin": {
        "x": 0,
        "y": 0,
        "locked": false
    },
    "counts": {},
    "weights": [],
    "grid": []
})");
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The text is the fewest digits that read back as the same float. The smallest one is about
    // 1.4e-45, yet "1e-45" is enough, because its neighbours are 0 and about 2.8e-45.
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216.0"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& c : cases) {
        Level level;
        level.weights = {c.value};
        const std::string json = Json::ToJson(level);
        // The closing bracket is part of the search, so a longer number that merely begins with
        // the expected digits does not match.
        const std::string expected = std::string("\"weights\":[") + c.text + "]";
        EXPECT_NE(json.find(expected), std::string::npos) << c.text << " in " << json;
        auto back = Json::FromJson<Level>(json);
        ASSERT_TRUE(back.has_value());
        // Here -0.0 equals 0.0, so its sign is checked by the text search above and not by this
        // line.
        EXPECT_EQ(back->weights, level.weights) << c.text;
    }
}

TEST(JsonRecordTest, RoundTripThroughTextIsExact) {
    const Level level = FilledLevel();
    for (bool pretty : {false, true}) {
        std::string error;
        auto back = Json::FromJson<Level>(Json::ToJson(level, pretty), &error);
        ASSERT_TRUE(back.has_value()) << error;
        // Floats are compared without tolerance: reading back has to restore the exact value.
        EXPECT_EQ(*back, level);
    }
}

TEST(JsonRecordTest, MissingAndNullFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
    std::string error;
    auto level = Json::FromJson<Level>(
        R"({"name": null, "speed": 4, "unknown": {"deep": [1, 2]}, "cells": [{"y": 9}, null],
            "origin": {"x": 1, "extra": true}, "goals": [1, null, 3], "id": 5.0})",
        &error);
    ASSERT_TRUE(level.has_value()) << error;
    EXPECT_EQ(level->id, 5);  // a whole number written as 5.0 is accepted
    EXPECT_EQ(level->name, "untitled");
    EXPECT_EQ(level->speed, 4.0f);
    EXPECT_EQ(level->ratio, 0.25);
    // A null in a list is not dropped; it leaves an element with default values. The first cell
    // lacks x and keeps 0 for it.
    EXPECT_EQ(level->cells, (std::vector<Cell>{{0, 9, false}, {}}));
    EXPECT_EQ(level->origin, (Cell{1, 0, false}));
    // The null between 1 and 3 becomes 0, so later elements keep their places.
    EXPECT_EQ(level->goals, (std::vector<int>{1, 0, 3}));

    auto empty = Json::FromJson<Level>("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, Level{});
}

TEST(JsonRecordTest, WrongTypesNameTheFieldAndLeaveTheRecordAlone) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Nested errors give the full path, such as cells[1].x or grid[1][1], while an error at the
    // top level names no field. Types are not converted into each other: true is no integer and 1
    // is no boolean. The range cases exceed their field's type: 3000000000 is above 2147483647 for
    // int, 1e19 is above about 9.2e18 for int64_t, and 1e39 is above about 3.4e38 for float.
    const Case cases[] = {
        {R"({"id": "3"})", R"(field 'id': expected an integer, got string "3")"},
        {R"({"id": 1.5})", "field 'id': expected an integer, got number 1.5"},
        {R"({"id": 3000000000})", "field 'id': integer 3000000000 is out of range"},
        {R"({"id": true})", "field 'id': expected an integer, got boolean true"},
        {R"({"seed": 1e19})", "field 'seed': integer 1e+19 is out of range"},
        {R"({"name": 5})", "field 'name': expected a string, got number 5"},
        {R"({"hard": 1})", "field 'hard': expected true or false, got number 1"},
        {R"({"speed": "fast"})", "field 'speed': expected a number"},
        {R"({"speed": 1e39})", "field 'speed': number 1e+39 is out of range for a float"},
        {R"({"goals": {"a": 1}})", "field 'goals': expected a list, got object"},
        {R"({"cells": [{"x": 1}, {"x": false}]})", "field 'cells[1].x': expected an integer"},
        {R"({"origin": []})", "field 'origin': expected an object, got array []"},
        {R"({"counts": {"a": 1, "b": "2"}})", "field 'counts.b': expected an integer"},
        {R"({"grid": [[1], [2, "x"]]})", "field 'grid[1][1]': expected an integer"},
        {R"([1, 2])", "expected an object, got array [1,2]"},
        {R"({"id": 1,})", "invalid JSON: parse error at line 1, column 10"},
        {"", "invalid JSON"},
    };
    for (const auto& c : cases) {
        // Starting from a filled record makes a half-finished read visible. In the "cells" case
        // the first element is good and the second bad, so storing elements as they are read would
        // already have changed the list.
        Level level = FilledLevel();
        std::string error;
        EXPECT_FALSE(Json::FromJsonOverwrite(c.json, level, &error)) << c.json;
        // The cases give just the start of the message, because some endings come from the JSON
        // parser.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << " gave: " << error;
        EXPECT_EQ(level, FilledLevel()) << c.json;
        // The error argument may be left out; failure then shows in the empty result alone.
        EXPECT_FALSE(Json::FromJson<Level>(c.json).has_value()) << c.json;
    }
}

TEST(JsonRecordTest, OverwriteKeepsFieldsTheTextLacks) {
    Level level = FilledLevel();
    // An empty list in the text is not the same as a missing one: it clears "goals", while "cells"
    // is not mentioned and stays.
    ASSERT_TRUE(Json::FromJsonOverwrite(R"({"name": "Renamed", "goals": []})", level));
    Level expected = FilledLevel();
    expected.name = "Renamed";
    expected.goals.clear();
    EXPECT_EQ(level, expected);
}

TEST(JsonRecordTest, FriendRecordsAndWideRecords) {
    // Five billion does not fit in 32 bits, so this also checks that the value stays 64 bits wide
    // both ways.
    const std::string walletJson = Json::ToJson(Wallet(5000000000, "ann"));
    EXPECT_EQ(walletJson, R"({"coins_":5000000000,"owner_":"ann"})");
    auto wallet = Json::FromJson<Wallet>(walletJson);
    ASSERT_TRUE(wallet.has_value());
    EXPECT_EQ(wallet->coins(), 5000000000);
    EXPECT_EQ(wallet->owner(), "ann");

    WideRecord wide;
    // Changing the last field shows that the far end of the long list is written from the record.
    wide.f69 = -1;
    const std::string text = Json::ToJson(wide);
    EXPECT_EQ(text.rfind(R"({"f0":0,"f1":1,)", 0), 0u);
    // The closing brace in the search proves that f69 is the last key.
    EXPECT_NE(text.find(R"("f68":68,"f69":-1})"), std::string::npos);
    // Both keys lie past the 64th field, so reading has to reach beyond that limit too.
    auto back = Json::FromJson<WideRecord>(R"({"f65": 1000, "f69": 7})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->f65, 1000);
    EXPECT_EQ(back->f69, 7);
    // f64 is not in the text and keeps its default.
    EXPECT_EQ(back->f64, 64);
}

TEST(JsonTest, ParseReportsErrorsWithoutThrowing) {
    std::string error;
    // The misspelt literal gives an empty result and a message, so callers need no try block.
    EXPECT_FALSE(Json::Parse("{\"a\": tru}", &error).has_value());
    EXPECT_EQ(error.rfind("invalid JSON: parse error at line 1", 0), 0u) << error;
    auto value = Json::Parse(R"({"b": 1, "a": [true, null]})", &error);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(Json::Dump(*value), R"({"b":1,"a":[true,null]})");  // key order kept
    // Bytes that are not UTF-8 are replaced, not thrown about.
    EXPECT_EQ(Json::Dump(Json::Value(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace engine

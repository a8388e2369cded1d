#include <gtest/gtest.h>

#include <string>

#include "Engine/Json/Json.h"
#include "Engine/Json/JsonLimits.h"

namespace engine {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) +
           std::string(static_cast<size_t>(depth), close);
}

TEST(JsonLimitsTest, DepthCountsOnlyBracketsOutsideStrings) {
    constexpr int kMax = JsonLimits::kMaxDepth;
    struct Case {
        std::string name;
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {"at the limit", Nested(kMax), true},
        {"one deeper", Nested(kMax + 1), false},
        {"objects count too", std::string(kMax, '[') + "{}" + std::string(kMax, ']'), false},
        {"siblings do not add up", "[" + Nested(kMax - 1) + "," + Nested(kMax - 1) + "]", true},
        {"brackets in a string", "[\"" + std::string(100000, '[') + "\"]", true},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(500, '{') + "\"]", true},
        {"an escaped backslash ends before the quote", "[\"\\\\\"," + Nested(kMax) + "]", false},
        {"a hundred thousand deep", Nested(100000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Json::Parse(c.text, &error).has_value(), c.parses) << error;
        if (!c.parses) {
            EXPECT_NE(error.find("nested deeper than 128 levels"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace engine

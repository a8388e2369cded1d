#include <gtest/gtest.h>

#include "Engine/UI/RichText.h"

namespace engine {
namespace {

const Color kBase{0.2f, 0.4f, 0.6f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

struct RichCase {
    const char* text;
    std::vector<TextRun> expected;
};

TEST(RichTextTest, ParsesNestedColoursAndStripsStyleTags) {
    const RichCase cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"a<color=red>b<color=#00FF00>c</color>d</color>e",
         {{"a", kBase}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", kBase}}},
        {"<color=#FF000080>half</color>", {{"half", Color::FromRgba8(255, 0, 0, 128)}}},
        {"<color=\"red\">q</color>", {{"q", kRed}}},
        {"n <color='red'>5</color>", {{"n ", kBase}, {"5", kRed}}},
        {"<b>bold</b> <size=40>big</size> <i>it</i>", {{"bold big it", kBase}}},
        {"<color=red><b>x</b></color>y", {{"x", kRed}, {"y", kBase}}},
        {"line1\n<color=red>line2</color>", {{"line1\n", kBase}, {"line2", kRed}}},
    };
    for (const RichCase& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, kBase), c.expected) << c.text;
}

TEST(RichTextTest, MalformedTagsStayLiteral) {
    const RichCase cases[] = {
        {"<color=red>never closed", {{"<color=red>never closed", kBase}}},
        {"stray</color>", {{"stray</color>", kBase}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
        {"<color=#12>x</color>", {{"<color=#12>x</color>", kBase}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", kBase}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>", kBase}}},
        {"<u>x</u>", {{"<u>x</u>", kBase}}},
        {"a < b > c", {{"a < b > c", kBase}}},
        {"<", {{"<", kBase}}},
        {"<<b>x</b>>", {{"<x>", kBase}}},
        // Crossed tags: the inner close does not match, so the outer pair is literal.
        {"<b><color=red>x</b></color>", {{"<b>", kBase}, {"x</b>", kRed}}},
        {"<color=red>a</color></color>", {{"a", kRed}, {"</color>", kBase}}},
    };
    for (const RichCase& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, kBase), c.expected) << c.text;
}

}  // namespace
}  // namespace engine

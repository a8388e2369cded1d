#include <gtest/gtest.h>

#include "Engine/Net/UrlEncoding.h"

namespace engine {
namespace {

TEST(UrlEncodingTest, OnlyUnreservedAsciiStaysAsItIs) {
    const struct {
        std::string text, encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d#e", "a%20b%26c%3Dd%23e"},
        {"100%", "100%25"},
        {"\xC3\xA9", "%C3%A9"},                // UTF-8 bytes one by one, upper-case hex
        {std::string("\0\x7F", 2), "%00%7F"},  // control bytes too
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
}

}  // namespace
}  // namespace engine

// Sealing of message bodies: exact sealed bytes for a fixed key and timestamp, the fused
// codec against OpenSSL's Base64 and the plain key-stream mixing, strict decoding, and
// where the message key comes from.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "RedPacketCumulative/Network/MessageKey.h"
#include "RedPacketCumulative/Network/MessageSeal.h"
#include "RedPacketCumulative/Network/RedPacketMyLangUtil.h"

namespace {

using RedPacketCumulative::MessageKey;
using RedPacketCumulative::MessageSeal;
using RedPacketCumulative::RedPacketMyLangUtil;

// 32 characters here and 13 in the timestamp give the 45-character key that the wrap test counts
// on.
constexpr char kKey[] = "0123456789ABCDEF0123456789ABCDEF";
constexpr char kTimestamp[] = "1700000000123";

// The loop variable is unsigned because a negative char shifted right would index before the digit
// table.
std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Independent reference encoder. Every started group of 3 bytes gives 4 characters, and the extra
// byte is for the terminating zero that EVP_EncodeBlock writes but does not count. Four bytes need
// 4*2+1=9, and the resize then leaves 8.
std::string OpenSslEncode(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Independent reference decoder. EVP_DecodeBlock counts 3 bytes for every 4 characters, padding
// included, so the padding has to be taken off: "YWI=" reports 3 and keeps 2.
std::string OpenSslDecode(std::string_view text) {
    std::string out(text.size() / 4 * 3 + 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0)
        return "<invalid>";
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=')
        ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

TEST(MessageSealTest, SealsKnownBodiesToExactBytes) {
    struct Case {
        std::string body;
        std::string sealedHex;
    };
    // The second case can be followed by hand. "{}" is "e30=" in Base64, and XOR with the key's
    // first characters "0123" gives 65^30=55, 33^31=02, 30^32=02 and 3d^33=0e.
    const Case cases[] = {
        {"", ""},
        {"{}", "5502020e"},
        {R"({"userID":42,"time":1700000000123})",
         "554878025707604e6b6c102b0c2e143f7c7278035562075b71532e3a0d3e04317c7371477d7471477d6478"
         "4855610c0f"},
        {R"({"userID":42,"time":1700000000123,"operateType":4,"language":0,"gamePackage":""})",
         "554878025707604e6b6c102b0c2e143f7c7278035562075b71532e3a0d3e04317c7371477d7471477d6478"
         "487f737b445073634f6e606b2d140b28321c6378047d77425f557f7f341870122d1c0362597f5a7143795d"
         "5459506466606b647a476f605c5508282c2d0c28000c"},
    };
    for (const auto& c : cases) {
        std::string sealed = MessageSeal::Seal(c.body, kKey, kTimestamp);
        EXPECT_EQ(Hex(sealed), c.sealedHex) << c.body;
        // EncodedLength takes the length of the plain body. Sealing adds nothing beyond Base64, so
        // the 2-byte body gives 4 bytes.
        EXPECT_EQ(sealed.size(), MessageSeal::EncodedLength(c.body.size()));
        auto unsealed = MessageSeal::Unseal(sealed, kKey, kTimestamp);
        ASSERT_TRUE(unsealed.ok) << unsealed.error;
        EXPECT_EQ(unsealed.payload, c.body);
    }
}

TEST(MessageSealTest, KeyIsSecretThenTimestampAndWrapsAfter45Characters) {
    std::string key = MessageSeal::Key(kKey, kTimestamp);
    ASSERT_EQ(key.size(), 45u);
    EXPECT_EQ(key, std::string(kKey) + kTimestamp);

    // 60 bytes become 80 Base64 characters, enough to run past the 45-character key.
    std::string body(60, 'x');
    std::string base64 = OpenSslEncode(body);
    std::string sealed = MessageSeal::Seal(body, kKey, kTimestamp);
    ASSERT_GT(sealed.size(), 46u);
    // Position 44 is the last key character: 32 for the secret plus index 12 of the timestamp.
    // Position 45 starts over at the first character of the secret.
    EXPECT_EQ(sealed[44], static_cast<char>(base64[44] ^ kTimestamp[12]));
    EXPECT_EQ(sealed[45], static_cast<char>(base64[45] ^ kKey[0]));
    EXPECT_EQ(sealed[46], static_cast<char>(base64[46] ^ kKey[1]));
    // Base64 text and key are both ASCII, and XOR of two values below 128 stays below 128.
    for (char c : sealed)
        EXPECT_LT(static_cast<unsigned char>(c), 128);
}

TEST(MessageSealTest, AgreesWithOpenSslAndTheKeyStreamForEveryLength) {
    // The fixed seed gives the same bytes on every run, so a failing length can be reproduced.
    std::mt19937 rng(7);
    // The lengths cover all three remainders of division by 3, and so every padding form. From 34
    // bytes on the text has 48 or more characters and the key wraps.
    for (size_t length = 0; length < 300; ++length) {
        std::string bytes(length, '\0');
        for (auto& b : bytes)
            b = static_cast<char>(rng());
        std::string base64 = OpenSslEncode(bytes);
        EXPECT_EQ(MessageSeal::Base64Encode(bytes), base64) << length;
        auto decoded = MessageSeal::Base64Decode(base64);
        ASSERT_TRUE(decoded) << length;
        EXPECT_EQ(*decoded, bytes);
        EXPECT_EQ(OpenSslDecode(base64), bytes);

        std::string key = MessageSeal::Key(kKey, kTimestamp);
        std::string sealed = MessageSeal::Seal(bytes, kKey, kTimestamp);
        // Seal must equal the two separate steps, Base64 first and key mixing second. Swapping the
        // steps would give different bytes.
        EXPECT_EQ(sealed, RedPacketMyLangUtil::Encrypt(base64, key)) << length;
        EXPECT_EQ(RedPacketMyLangUtil::Decrypt(sealed, key), base64);
        auto unsealed = MessageSeal::Unseal(sealed, kKey, kTimestamp);
        ASSERT_TRUE(unsealed.ok) << unsealed.error;
        EXPECT_EQ(unsealed.payload, bytes);
    }
}

TEST(MessageSealTest, RefusesTextThatIsNotCanonicalBase64) {
    // The list covers lengths that are not a multiple of 4, padding that is misplaced or too long,
    // line breaks, spaces and foreign characters. "AB==" and "AAB=" look regular, but B stands for
    // 1 and sets bits that belong to no output byte. A lenient decoder would read "AB==" as the
    // same byte as "AA==".
    const char* invalid[] = {
        "abc",   "ab=c", "a===", "====",  "AB==",     "AAB=", "AA==AA==",
        "AA\n=", " AAA", "AA*A", "AAAA=", "YWJj\r\n", "=AAA",
    };
    for (const char* text : invalid) {
        std::string error;
        EXPECT_FALSE(MessageSeal::Base64Decode(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // The same text mixed with the key is refused by Unseal.
        std::string sealed = RedPacketMyLangUtil::Encrypt(text, MessageSeal::Key(kKey, kTimestamp));
        auto unsealed = MessageSeal::Unseal(sealed, kKey, kTimestamp);
        EXPECT_FALSE(unsealed.ok) << text;
        // The error text may end up in logs, so it must not contain the secret.
        EXPECT_EQ(unsealed.error.find(kKey), std::string::npos);
    }
    // The accepted counterparts of the refused forms: two padding characters with the unused bits
    // at zero, then one.
    EXPECT_EQ(MessageSeal::Base64Decode("AA==").value(), std::string(1, '\0'));
    EXPECT_EQ(MessageSeal::Base64Decode("YWI=").value(), "ab");
    // A wrong key gives no payload (or not the sealed one).
    std::string sealed = MessageSeal::Seal(R"({"userID":1})", kKey, kTimestamp);
    // Sealed text carries no checksum, so only the Base64 check can notice a wrong key. Characters
    // may still come out valid by chance, which is why a different payload is accepted too.
    auto wrong = MessageSeal::Unseal(sealed, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", kTimestamp);
    EXPECT_TRUE(!wrong.ok || wrong.payload != R"({"userID":1})");
}

TEST(RedPacketMyLangUtilTest, MixesCharacterCodesAndUnmixesWithTheSameKey) {
    std::string key = "K3y";
    std::string content = "SGVsbG8sIHdvcmxkIQ==";
    std::string mixed = RedPacketMyLangUtil::Encrypt(content, key);
    // The 3-character key repeats over the 20 characters of content. XOR with the same key undoes
    // itself, so Decrypt restores the text.
    for (size_t i = 0; i < content.size(); ++i) {
        EXPECT_EQ(mixed[i], static_cast<char>(content[i] ^ key[i % key.size()]));
    }
    EXPECT_EQ(RedPacketMyLangUtil::Decrypt(mixed, key), content);

    std::u16string wide(content.begin(), content.end());
    std::u16string wideKey(key.begin(), key.end());
    std::u16string wideMixed = RedPacketMyLangUtil::Encrypt(wide, wideKey);
    // Narrowing loses nothing here, because all the mixed codes stay below 128. The wide and
    // narrow versions must therefore agree character by character.
    EXPECT_EQ(std::string(wideMixed.begin(), wideMixed.end()), mixed);
    // Codes above one byte keep their high bits.
    EXPECT_EQ(RedPacketMyLangUtil::Encrypt(std::u16string(u"\u4e2d"), u"A"),
              std::u16string(1, static_cast<char16_t>(0x4e2d ^ 'A')));
    EXPECT_EQ(RedPacketMyLangUtil::Encrypt(content, ""), content);
}

// Gives each test an empty settings folder and an environment without the key variable, so the
// test alone decides where the key comes from.
class MessageKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variable takes priority over the settings file, so one set in the developer's shell
        // would otherwise decide the results.
        unsetenv(MessageKey::kEnvironmentVariable);
        dir_ = std::filesystem::temp_directory_path() /
               ("message-key-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only the folder is made. The settings file does not exist until WriteSettings is called,
        // which the "cannot read" check depends on.
        std::filesystem::create_directories(dir_ / "Configs");
    }
    void TearDown() override {
        // A variable set by a test lasts for the whole process and would reach the tests that
        // follow.
        unsetenv(MessageKey::kEnvironmentVariable);
        std::filesystem::remove_all(dir_);
    }
    // Opening the stream truncates the file, so each call replaces the earlier settings. The file
    // is closed when the statement ends, before Read opens it.
    void WriteSettings(const std::string& text) {
        std::ofstream(dir_ / "Configs" / "AppConfig.json") << text;
    }
    std::filesystem::path dir_;
};

TEST_F(MessageKeyTest, AcceptsOnly32UppercaseHexCharacters) {
    EXPECT_TRUE(MessageKey::IsWellFormed("0123456789ABCDEF0123456789ABCDEF"));
    // Besides the empty text, these are lower-case digits, 31 characters, 33 characters, and 32
    // characters ending in G, which is not a hex digit.
    for (const char* bad :
         {"", "0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDE",
          "0123456789ABCDEF0123456789ABCDEF0", "0123456789ABCDEF0123456789ABCDEG"}) {
        EXPECT_FALSE(MessageKey::IsWellFormed(bad)) << bad;
    }
}

TEST_F(MessageKeyTest, ReadsTheAppSettingsAndTheEnvironmentOverridesThem) {
    WriteSettings(R"({"SecretKey": "AAAABBBBCCCCDDDDEEEEFFFF00001111", "other": 1})");
    EXPECT_EQ(MessageKey::Read(dir_.string()).value(), "AAAABBBBCCCCDDDDEEEEFFFF00001111");

    setenv(MessageKey::kEnvironmentVariable, "0123456789ABCDEF0123456789ABCDEF", 1);
    EXPECT_EQ(MessageKey::Read(dir_.string()).value(), "0123456789ABCDEF0123456789ABCDEF");

    std::string error;
    // The settings file still holds a good key at this point. A malformed variable must cause a
    // refusal and not a quiet return to the file.
    setenv(MessageKey::kEnvironmentVariable, "not-a-key-but-secret", 1);
    EXPECT_FALSE(MessageKey::Read(dir_.string(), &error));
    // The message names the variable so that the user knows what to correct, but must not repeat
    // its value.
    EXPECT_NE(error.find(MessageKey::kEnvironmentVariable), std::string::npos);
    EXPECT_EQ(error.find("not-a-key-but-secret"), std::string::npos);
}

TEST_F(MessageKeyTest, ExplainsMissingOrDamagedSettingsWithoutShowingTheKey) {
    std::string error;
    EXPECT_FALSE(MessageKey::Read(dir_.string(), &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);

    // In order: cut-off JSON, an array instead of an object, a property name in the wrong case, a
    // number instead of text, and a key in lower case.
    const char* damaged[] = {"{", "[]", R"({"secretKey":"0123456789ABCDEF0123456789ABCDEF"})",
                             R"({"SecretKey":12})",
                             R"({"SecretKey":"abcdef12abcdef12abcdef12abcdef12"})"};
    for (const char* text : damaged) {
        WriteSettings(text);
        // Cleared so that a message from the previous round cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(MessageKey::Read(dir_.string(), &error)) << text;
        EXPECT_FALSE(error.empty());
        // Matters for the last entry, whose value contains this text: the refusal must not quote
        // it.
        EXPECT_EQ(error.find("abcdef12"), std::string::npos);
    }
}

TEST(MessageKeyAssetsTest, TheShippedAppSettingsHoldAWellFormedKey) {
    // This test does not use the fixture, so it removes the variable itself. Otherwise the key
    // could come from the environment and the shipped file would go unchecked.
    unsetenv(MessageKey::kEnvironmentVariable);
    std::string error;
    EXPECT_TRUE(MessageKey::Read(NUMBER_ASSETS_DIR, &error)) << error;
}

}  // namespace

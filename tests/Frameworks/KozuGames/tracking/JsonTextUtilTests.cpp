// Scrambled record files: the scramble checked against a Base64 and XOR written here from
// the RFC's bit layout, the on-disk framing, and files with damaged records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/FileUtil.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/tracking/JsonTextUtil.h"
#include "Frameworks/KozuGames/tracking/KozuReportRecords.h"

namespace KozuGames::tracking {
namespace {

// Ten digits, the length the setting must have: the last test shows a five-digit key being
// refused. All ten differ, so a key byte taken from a wrong position within the key changes the
// output.
constexpr char kKey[] = "4927105836";

// Base64 by way of a bit string: every byte as eight '0'/'1', cut into groups of six.
std::string ReferenceBase64(const std::string& bytes) {
    std::string bits;
    for (unsigned char c : bytes) {
        for (int b = 7; b >= 0; --b)
            bits += ((c >> b) & 1) ? '1' : '0';
    }
    // Zero bits fill the last group. For 0x4f 0x44 the 16 bits become 18: 010011 110100 010000, or
    // 19, 52, 16, which the alphabet turns into "T0Q". Empty input has no bits and gives an empty
    // text.
    while (bits.size() % 6)
        bits += '0';
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bits.size(); i += 6)
        out += alphabet[std::stoi(bits.substr(i, 6), nullptr, 2)];
    // One input byte leaves two symbols and gets two '=', two bytes leave three symbols and get
    // one.
    while (out.size() % 4)
        out += '=';
    return out;
}

// The key must not be empty, because its length is the divisor that picks the key byte. From the
// eleventh text byte on, a ten-digit key starts again at its first digit.
std::string ReferenceScramble(const std::string& text, const std::string& key) {
    std::string mixed = text;
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = static_cast<char>(static_cast<unsigned char>(mixed[i]) ^
                                     (static_cast<unsigned char>(key[i % key.size()]) & 0xff));
    return ReferenceBase64(mixed);
}

// Gives each test its own folder, a known key and a list of the error lines logged while it runs.
// The file at path_ does not exist until a test writes it.
class JsonTextUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY", kKey, 1);
        // The settings object is dropped after the variable is set, so that the next read picks up
        // the new key.
        BuildTools::AppConfig::ResetInstance();
        dir_ = std::filesystem::temp_directory_path() /
               ("jsontextutil-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "records.json").string();
        // The sink holds a pointer to the fixture, so TearDown has to remove it before the fixture
        // goes away.
        sink_ = engine::Debug::AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error)
                errors_.push_back(line.text);
        });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        std::filesystem::remove_all(dir_);
        ::unsetenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY");
        BuildTools::AppConfig::ResetInstance();
    }

    // A file that can't be read shows as "<absent>", which a failed comparison tells apart from an
    // empty file.
    std::string FileBytes() { return engine::FileUtil::ReadAllText(path_).value_or("<absent>"); }

    std::filesystem::path dir_;
    std::string path_;
    size_t sink_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(JsonTextUtilTest, ScrambleMatchesAnIndependentBase64AndXor) {
    // Lengths 0 to 4 cover each Base64 padding, the longer texts make the key repeat, and the last
    // one has an explicit length because a plain literal would end at its leading NUL.
    const std::vector<std::string> texts = {
        "",
        "a",
        "ab",
        "abc",
        "abcd",
        R"({"eventName":"12","clientTime":1767225600000,"extendParams":{"level":"3"}})",
        "数字合成 ✓ line\nbreak",
        std::string("\0\x01\xff\x80 binary", 10),
    };
    for (const std::string& text : texts) {
        const std::string scrambled = JsonTextUtil::EncryptNew(text, kKey);
        EXPECT_EQ(scrambled, ReferenceScramble(text, kKey)) << text;
        EXPECT_EQ(JsonTextUtil::DecryptNew(scrambled, kKey), text) << text;
        // Line breaks inside the Base64 text are ignored.
        std::string wrapped = scrambled;
        // Breaks go in at 4, 10, 16 and so on, alternating CRLF and LF, so some fall between
        // groups of four and others inside one.
        for (size_t at = 4; at < wrapped.size(); at += 6)
            wrapped.insert(at, at % 4 ? "\n" : "\r\n");
        EXPECT_EQ(JsonTextUtil::DecryptNew(wrapped, kKey), text) << text;
    }
    // A fixed vector: "{}" XOR "49" is 0x4f 0x44, Base64 "T0Q=".
    EXPECT_EQ(JsonTextUtil::EncryptNew("{}", kKey), "T0Q=");
    EXPECT_EQ(JsonTextUtil::Conversion(JsonTextUtil::Conversion("xyz", "7"), "7"), "xyz");
    // In turn: a length that is no multiple of four, '=' before a symbol, a single symbol with too
    // few bits for a byte, symbols outside the alphabet, and text after the padding.
    for (const char* bad : {"abc", "ab=c", "A===", "@@@@", "T0Q=T0Q="})
        EXPECT_EQ(JsonTextUtil::DecryptNew(bad, kKey), std::nullopt) << bad;
    EXPECT_EQ(JsonTextUtil::DecryptNew("T0Q=", ""), std::nullopt);
}

TEST_F(JsonTextUtilTest, RecordsAreFramedByAnEmptyLineAndReadBackInOrder) {
    EventKey first{1, "EnterGame", 0}, second{2, "数字", 1}, third{3, "Muted", 0};
    ASSERT_TRUE(JsonTextUtil::Add(path_, first));
    ASSERT_TRUE(JsonTextUtil::Add(path_, second));
    ASSERT_TRUE(JsonTextUtil::Add(path_, third));
    // An empty record is refused, and the byte comparison that follows shows it left nothing in
    // the file.
    EXPECT_FALSE(JsonTextUtil::Add(path_, std::string_view()));
    EXPECT_EQ(FileBytes(),
              JsonTextUtil::EncryptNew(engine::Json::ToJson(first), kKey) + "\n\n" +
                  JsonTextUtil::EncryptNew(engine::Json::ToJson(second), kKey) + "\n\n" +
                  JsonTextUtil::EncryptNew(engine::Json::ToJson(third), kKey) + "\n\n");

    std::optional<std::vector<EventKey>> read = JsonTextUtil::ReadTextToArray<EventKey>(path_);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0].name, "EnterGame");
    EXPECT_EQ((*read)[1].name, "数字");
    EXPECT_EQ((*read)[1].off, 1);
    EXPECT_EQ((*read)[2].id, 3);
    EXPECT_TRUE(errors_.empty());

    // The whole file as one value: a single record unscrambles to its text.
    ASSERT_TRUE(JsonTextUtil::ReplaceRecords(path_, {engine::Json::ToJson(second)}));
    EXPECT_EQ(JsonTextUtil::ReadText<EventKey>(path_)->name, "数字");
    // Replacing with an empty list leaves no records file behind, so reading gives no value rather
    // than an empty vector.
    ASSERT_TRUE(JsonTextUtil::ReplaceRecords(path_, {}));
    EXPECT_FALSE(JsonTextUtil::IsHas(path_));
    EXPECT_EQ(JsonTextUtil::ReadTextToArray<EventKey>(path_), std::nullopt);
}

TEST_F(JsonTextUtilTest, DamagedRecordsAreLoggedAndTheOthersKept) {
    const std::string good1 = JsonTextUtil::Frame(R"({"id":1,"name":"a","off":0})", kKey);
    const std::string good2 = JsonTextUtil::Frame(R"({"id":2,"name":"b","off":0})", kKey);
    const std::string notJson = JsonTextUtil::Frame("not json", kKey);
    const std::string wrongType = JsonTextUtil::Frame(R"({"id":"x"})", kKey);
    // A torn record (cut mid-way), a line that is not Base64, and CRLF line ends.
    std::string torn = good2.substr(0, 9);
    {
        std::ofstream out(path_, std::ios::binary);
        // Frame already ends its records with an empty line, while the cut one lost that ending
        // and needs it added to stay apart from the next record.
        out << good1 << "%%%% not base64\n\n" << notJson << wrongType << torn << "\n\n";
        std::string crlf = good2;
        crlf.replace(crlf.size() - 2, 2, "\r\n\r\n");
        out << crlf;
    }
    std::optional<std::vector<EventKey>> read = JsonTextUtil::ReadTextToArray<EventKey>(path_);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].name, "a");
    EXPECT_EQ((*read)[1].name, "b");
    // One error each for the line that is not Base64, the text that is not JSON, the id of the
    // wrong type and the torn record, whose 9 characters are no whole number of Base64 groups.
    EXPECT_EQ(errors_.size(), 4u);
    for (const std::string& error : errors_)
        EXPECT_NE(error.find("a damaged record in " + path_), std::string::npos) << error;
}

TEST_F(JsonTextUtilTest, TheKeyIsASettingOfTenDigits) {
    EXPECT_EQ(JsonTextUtil::PlayerDataKey(), kKey);
    ::setenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY", "12345", 1);
    BuildTools::AppConfig::ResetInstance();
    EXPECT_EQ(JsonTextUtil::PlayerDataKey(), "");
    // Without a well-formed key the write is refused, and no unscrambled text reaches the disk.
    EXPECT_FALSE(JsonTextUtil::WriteData(path_, "{}"));
    EXPECT_FALSE(JsonTextUtil::IsHas(path_));
    ::unsetenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY");
    BuildTools::AppConfig::ResetInstance();
    EXPECT_TRUE(JsonTextUtil::IsWellFormedKey(JsonTextUtil::PlayerDataKey()))
        << "the packaged settings carry a key";
}

}  // namespace
}  // namespace KozuGames::tracking

// The text tables shipped in assets/: every row complete in every language, every key the
// code looks up present, and placeholders kept in every translation.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "../../RedPacketCumulative/Localization/LocalizationFixture.h"
#include "Number/Localization/LanguageLocalization.h"
#include "Number/Localization/LocalizationTemplates.h"
#include "RedPacketCumulative/Localization/LocalizationTable.h"

namespace kozu {
namespace {

using RedPacketCumulative::LanguageLocalizationManager;
using RedPacketCumulative::LocalizationTable;

// These lists are kept by hand. A key used in code is checked against the shipped tables only if
// it also stands here or in the puzzle list.
const std::vector<std::string> kCashLayerKeys = {
    "网络失败",       "在线奖励周期",   "离线大于5分钟才领取奖励",
    "增加刮刮卡",     "刮刮卡广告描述", "领取次数",
    "增加离线时间",   "离线广告描述",   "次数用尽",
    "西瓜不足",       "金额不足",       "货币不足",
    "提现人员过多",   "可提现",         "还差提现",
    "拥有卡",         "未匹配",         "可开启",
    "老虎机次数提示", "视频失败",       "goldLimit"};
const std::vector<std::string> kPuzzleKeys = {"消除道具", "替换道具", "恭喜你合成到"};
// The Arabic online-reward text is shown without formatting, so it has no placeholder.
const std::set<std::string> kArabicWithoutPlaceholder = {"在线奖励周期"};

// Eleven locales for the eleven language columns. In the puzzle's table zh_CN leads to the English
// column, so the two layers may read different columns for one device.
const char* const kDeviceLanguages[] = {"zh_CN",  "en_US", "pt_BR", "es_MX", "vi_VN", "th_TH",
                                        "fil_PH", "ms_MY", "in_ID", "tr_TR", "ar_SA"};

// Binary mode keeps carriage returns as they are in the file. A file that cannot be opened gives
// an empty string, which the check for empty rows then reports.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(NUMBER_ASSETS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Splits at line ends before looking at quotes, so a quoted cell cannot span two lines. Blank
// lines are skipped, and a last line without a line end still counts.
std::vector<std::vector<std::string>> Rows(const std::string& content) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            rows.push_back(LocalizationTable::SplitCsvLine(line));
    }
    return rows;
}

// The parameter is the name of a table file inside the assets folder.
class ShippedTablesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedTablesTest, EveryRowHasEveryLanguageAndKeepsItsPlaceholders) {
    std::vector<std::vector<std::string>> rows = Rows(ReadAsset(GetParam()));
    ASSERT_FALSE(rows.empty());
    std::set<std::string> keys;
    for (const auto& row : rows) {
        // Twelve cells are the key and eleven languages. This has to stop the test, because the
        // loop below reads row[1] and takes column 11 for Arabic.
        ASSERT_EQ(row.size(), 12u) << row[0];
        // Inserting into a set fails for a key already seen, which finds repeated rows.
        EXPECT_TRUE(keys.insert(row[0]).second) << "repeated " << row[0];
        for (size_t column = 1; column < row.size(); ++column) {
            EXPECT_FALSE(row[column].empty()) << row[0] << " column " << column;
            // The puzzle's lookup replaces a star with other text, so a shipped cell must not
            // contain one.
            EXPECT_EQ(row[column].find('*'), std::string::npos) << row[0];
            for (const char* placeholder : {"{0}", "{1}"}) {
                // The first language column is the yardstick. A translation fails both when it
                // lacks a placeholder found there and when it has one that is absent there; how
                // often it occurs is not compared.
                bool inSource = row[1].find(placeholder) != std::string::npos;
                bool exempt = column == 11 && kArabicWithoutPlaceholder.count(row[0]);
                if (!exempt) {
                    EXPECT_EQ(row[column].find(placeholder) != std::string::npos, inSource)
                        << row[0] << " column " << column << " " << placeholder;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedTablesTest,
                         ::testing::Values("RedLocalization.csv", "GameLocalization.csv"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // file name is cut to "Red" or "Game" before the rest, with its dot,
                             // gets in.
                             return std::string(info.param).substr(0, info.param[0] == 'R' ? 3 : 4);
                         });

class ShippedLookupsTest : public RedPacketCumulative::LocalizationFixture {
  protected:
    ShippedLookupsTest() {
        // Lookups in this fixture read the real asset files instead of tables registered by a
        // test.
        engine::Resources::SetRoot(NUMBER_ASSETS_DIR);
        LocalizationTemplates::Register();
    }
};

TEST_F(ShippedLookupsTest, EveryKeyTheCodeUsesIsFoundInEveryLanguage) {
    for (const char* device : kDeviceLanguages) {
        SetDeviceLanguage(device);
        // Both singletons keep the language they started with, so each is discarded after the
        // device language changes and before it is fetched again.
        ForgetManager();
        if (auto* old = LanguageLocalization::GetInstance())
            engine::GameObject::DestroyImmediate(old->gameObject());
        LanguageLocalizationManager* cash = LanguageLocalizationManager::GetInstance();
        LanguageLocalization* puzzle = LanguageLocalization::GetInstance();
        ASSERT_TRUE(cash && puzzle);
        for (const std::string& key : kCashLayerKeys) {
            std::string text = cash->GetString(key);
            EXPECT_NE(text, "String not found!") << device << " " << key;
            EXPECT_FALSE(text.empty()) << device << " " << key;
        }
        for (const std::string& key : kPuzzleKeys)
            EXPECT_NE(puzzle->GetString(key), "String not found!") << device << " " << key;
    }
}

}  // namespace
}  // namespace kozu

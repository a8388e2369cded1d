/*
 * Follows a text from the device's language to the label: the language picks a column of the
 * table, the choice is saved, and a lookup converts the cell it finds. The table is built on the
 * first lookup and kept, so the tests set the language and the table before they ask for a text.
 * Dropping the manager with ForgetManager makes the next one start from the current device
 * language. The remaining cases cover tables that are missing, empty or broken, and a label that
 * fills itself when enabled.
 */
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"
#include "LocalizationFixture.h"
#include "RedPacketCumulative/Localization/LocalizedText.h"

namespace RedPacketCumulative {
namespace {

// One row whose cells name their column.
constexpr const char* kColumnsRow = "k,ch,en,pt,sp,vn,th,ph,my,id,tr,sa\n";

// The outcome depends on which fragment is tried first: es_AR gives SP although it holds the
// letters of ar_SA, and en_IN gives ID, not EN. Upper and lower case count the same, and a text
// without a match, even an empty one, falls back to EN.
TEST(NativeLanguageFromDeviceText, TakesTheFirstFragmentThatMatches) {
    struct Case {
        const char* device;
        NativeLanguage language;
    };
    for (const Case& c : {
             Case{"ar_SA", NativeLanguage::SA},
             Case{"zh_CN", NativeLanguage::EN},
             Case{"zh_TW", NativeLanguage::EN},
             Case{"pt_BR", NativeLanguage::PT},
             Case{"en_US", NativeLanguage::EN},
             Case{"xx_YY", NativeLanguage::EN},
             Case{"", NativeLanguage::EN},
             Case{"en_IN", NativeLanguage::ID},
             Case{"es_AR", NativeLanguage::SP},
             Case{"fil_PH", NativeLanguage::PH},
             Case{"th_TH", NativeLanguage::TH},
             Case{"vi_VN", NativeLanguage::VN},
             Case{"ms_MY", NativeLanguage::MY},
             Case{"in_ID", NativeLanguage::ID},
             Case{"tr_TR", NativeLanguage::TR},
             Case{"ja_JP", NativeLanguage::EN},
             Case{"ko_KR", NativeLanguage::EN},
             Case{"AR_sa", NativeLanguage::SA},
         }) {
        EXPECT_EQ(NativeLanguageFromDeviceText(c.device), c.language) << c.device;
    }
}

class LanguageLocalizationManagerTest : public LocalizationFixture {
  protected:
    // Asks for the instance on every call and keeps no pointer, because ForgetManager may have
    // dropped the earlier one.
    LanguageLocalizationManager* Manager() {
        LanguageLocalizationManager* manager = LanguageLocalizationManager::GetInstance();
        EXPECT_NE(manager, nullptr);
        return manager;
    }
};

TEST_F(LanguageLocalizationManagerTest, DeviceLanguagePicksTheColumnAndIsStored) {
    // The first cell is the key and the others are the languages in order, so each lookup returns
    // the name of the column it was read from.
    SetTable(kColumnsRow);
    struct Case {
        const char* device;
        const char* cell;
    };
    for (const Case& c : {Case{"en_US", "en"}, Case{"pt_BR", "pt"}, Case{"es_MX", "sp"},
                          Case{"vi_VN", "vn"}, Case{"th_TH", "th"}, Case{"fil_PH", "ph"},
                          Case{"ms_MY", "my"}, Case{"in_ID", "id"}, Case{"tr_TR", "tr"}}) {
        SetDeviceLanguage(c.device);
        // Has to come after the language is set, so that the manager made by the next call picks
        // its column from the new device text.
        ForgetManager();
        EXPECT_EQ(Manager()->GetString("k"), c.cell) << c.device;
        // The language is saved as its enum number; the default of -1 matches none of them and so
        // exposes a missing key.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLanguage", -1),
                  static_cast<int>(NativeLanguageFromDeviceText(c.device)));
        EXPECT_EQ(Manager()->CurrentLanguage(), LanguageLocalizationManager::currentLanguage);
    }
}

TEST_F(LanguageLocalizationManagerTest, LogsTheLanguageOnce) {
    engine::LogCapture log;
    SetDeviceLanguage("pt_BR");
    LanguageLocalizationManager::GetNativeSystem();
    LanguageLocalizationManager::GetNativeSystem();
    size_t lines = 0;
    // Each comparison adds 1 or 0, so the sum is the number of matching lines.
    for (const auto& line : log.Lines())
        lines += line.text.find("当前原生语言") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.Contains("pt_BR"));
    EXPECT_TRUE(log.Contains("PT"));
}

TEST_F(LanguageLocalizationManagerTest, LookupConvertsTheStoredText) {
    SetTable("lines,x,one\\ntwo\nmail,x,send * to *\nplace,x,XXX and YYY\\n\n");
    LanguageLocalizationManager* texts = Manager();
    EXPECT_EQ(texts->GetString("lines"), "one\ntwo");
    EXPECT_EQ(texts->Table()->at("lines"), "one\ntwo");  // stored back
    EXPECT_EQ(texts->GetString("mail"), "send email to email");
    // Only the line break is written back to the table. The star is replaced in the returned text
    // alone, so the table keeps it.
    EXPECT_EQ(texts->Table()->at("mail"), "send * to *");
    EXPECT_EQ(texts->GetString("place", "a"), "a and YYY\\n");
    EXPECT_EQ(texts->GetString("place", std::string("a"), "b"), "a and b\\n");
    EXPECT_EQ(texts->GetString("missing"), "String not found!");
    EXPECT_EQ(texts->GetString("missing", "a"), "String not found!");
    EXPECT_EQ(texts->GetString("missing", "a", "b"), "String not found!");
}

TEST_F(LanguageLocalizationManagerTest, ArabicTextsAreShaped) {
    SetDeviceLanguage("ar_SA");
    SetTable("hello,你好,hello,olá,hola,xin chào,สวัสดี,kumusta,helo,halo,merhaba,مرحبا *\n");
    // The star is replaced before the shaping, so the inserted word takes part in the reordering:
    // it ends up in front, with its own letters still running left to right.
    EXPECT_EQ(Manager()->GetString("hello"), KozuGames::Arabic::ArabicFixer::Fix("مرحبا email"));
    EXPECT_EQ(Manager()->GetString("hello"), "email \uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
}

TEST_F(LanguageLocalizationManagerTest, MissingTableFailsEveryLookupUntilItExists) {
    engine::LogCapture log;
    // No table has been set, so the build fails and the pointer stays null. That is why the next
    // lookup tries again and throws too.
    EXPECT_THROW(Manager()->GetString("k"), LocalizationError);
    EXPECT_EQ(Manager()->Table(), nullptr);
    EXPECT_THROW(Manager()->GetString("k", "x"), LocalizationError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RedLocalization"));
    // The same manager recovers without ForgetManager, since a null table is built anew on the
    // next lookup.
    SetTable(kColumnsRow);
    EXPECT_EQ(Manager()->GetString("k"), "en");
}

// An empty table counts as built: lookups answer with the fallback text and don't throw as they do
// for a missing one.
TEST_F(LanguageLocalizationManagerTest, EmptyTableFindsNothing) {
    SetTable("");
    EXPECT_EQ(Manager()->GetString("k"), "String not found!");
    ASSERT_NE(Manager()->Table(), nullptr);
    EXPECT_TRUE(Manager()->Table()->empty());
}

TEST_F(LanguageLocalizationManagerTest, BadRowEndsTheBuildButKeepsEarlierRows) {
    engine::LogCapture log;
    // The second row has no third cell, which English needs. The build stops there, so the first
    // row is kept and the third is never read.
    SetTable("first,a,A\nbroken,b\nthird,c,C\n");
    EXPECT_THROW(Manager()->GetString("first"), LocalizationError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken\n"));
    // The table now exists and is not built again.
    EXPECT_EQ(Manager()->GetString("first"), "A");
    EXPECT_EQ(Manager()->GetString("third"), "String not found!");
}

TEST_F(LanguageLocalizationManagerTest, LocalizedTextFillsItsLabelWhenEnabled) {
    SetTable("greet,x,hello XXX\n");
    engine::GameObject* object = engine::GameObject::Create("Label");
    // Kept inactive while the components are added and filled in, so that the first enabling
    // already finds every field set.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    auto* localized = object->AddComponent<LocalizedText>();
    localized->textID = "greet";
    localized->XXX = "world";
    localized->capitalized = true;
    localized->randomColor = true;
    // With one colour key and one alpha key the gradient is the same everywhere, so even a random
    // pick gives a known colour: red at half alpha.
    localized->colorRange.SetKeys({{engine::Color(1, 0, 0), 0}}, {{0.5f, 0}});
    object->SetActive(true);
    EXPECT_EQ(label->text(), "HELLO WORLD");
    EXPECT_EQ(label->color(), engine::Color(1, 0, 0, 0.5f));

    localized->textID = "unknown";
    localized->XXX.clear();
    localized->capitalized = false;
    // Changing the id doesn't touch the label by itself here; switching the object off and on runs
    // the filling again.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(label->text(), "String not found!");
}

}  // namespace
}  // namespace RedPacketCumulative

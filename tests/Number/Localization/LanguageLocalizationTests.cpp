/*
 * Checks that the puzzle's text table is read in the column of the device language, with
 * placeholders filled in and Arabic prepared for display. A test sets the device language and
 * registers a small table under the resource name, then makes a fresh instance, because the
 * singleton would otherwise keep the state of an earlier case. Lookups go through GetString,
 * either directly or by way of a text module that fills its label when activated. The last test
 * stands apart and checks the rule that picks the canvas side to match.
 */
#include "Number/Localization/LanguageLocalization.h"

#include <gtest/gtest.h>

#include "../../RedPacketCumulative/Localization/LocalizationFixture.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Text.h"
#include "Number/Localization/CanvasScaleFix.h"
#include "Number/Localization/LocalizationTemplates.h"
#include "Number/Localization/LocalizedTextModule.h"

namespace kozu {
namespace {

class LanguageLocalizationTest : public RedPacketCumulative::LocalizationFixture {
  protected:
    LanguageLocalizationTest() {
        LocalizationTemplates::Register();
        // A static flag that outlives a test, so it is set back before each one.
        LanguageLocalization::isDebugCurrLanuage = false;
    }
    static void SetGameTable(std::string content) {
        engine::Resources::RegisterText(LanguageLocalization::kResourceName, std::move(content));
    }
    // Destroying the old singleton's object at once makes the following GetInstance build a new
    // one, which reads the device language and table set just before.
    static LanguageLocalization* Fresh() {
        if (auto* old = LanguageLocalization::GetInstance())
            engine::GameObject::DestroyImmediate(old->gameObject());
        return LanguageLocalization::GetInstance();
    }
};

TEST_F(LanguageLocalizationTest, DeviceLanguagePicksThePuzzlesColumn) {
    // The puzzle's column order differs from the cash layer's.
    SetGameTable("k,cn,en,th,vn,pt,sp,my,id,ph,tr,sa\n");
    // The table's one row holds the column names as its cells, so the text returned for "k" tells
    // which column was read.
    struct Case {
        const char* device;
        NativeLanguage language;
        const char* cell;
    };
    for (const Case& c : {
             // Chinese devices get English although the table has a cn column; de_DE, which has no
             // column, falls back to English too.
             Case{"zh_CN", NativeLanguage::EN, "en"},
             Case{"zh_TW", NativeLanguage::EN, "en"},
             Case{"en_US", NativeLanguage::EN, "en"},
             Case{"pt_BR", NativeLanguage::PT, "pt"},
             Case{"th_TH", NativeLanguage::TH, "th"},
             Case{"vi_VN", NativeLanguage::VN, "vn"},
             Case{"es_ES", NativeLanguage::SP, "sp"},
             Case{"ms_MY", NativeLanguage::MY, "my"},
             Case{"in_ID", NativeLanguage::ID, "id"},
             Case{"fil_PH", NativeLanguage::PH, "ph"},
             Case{"tr_TR", NativeLanguage::TR, "tr"},
             Case{"de_DE", NativeLanguage::EN, "en"},
         }) {
        SetDeviceLanguage(c.device);
        LanguageLocalization* texts = Fresh();
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->GetString("k"), c.cell) << c.device;
        EXPECT_EQ(texts->GetCurrentLanguage(), c.language) << c.device;
        // The choice is also saved as the number of the enum value, so reordering NativeLanguage
        // would change what a stored choice means.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLanguage", -1), static_cast<int>(c.language));
    }
}

TEST_F(LanguageLocalizationTest, ArabicIsShapedAndLookupsFallBack) {
    SetDeviceLanguage("ar_SA");
    // Ten filler cells put the Arabic text in the eleventh column, sa. The quotes keep its comma
    // inside the cell, and the doubled backslash leaves a literal \n in the table.
    SetGameTable("hint,a,b,c,d,e,f,g,h,i,j,\"لا, مرحبا\\n*\"\nplain,a,b,c,d,e,f,g,h,i,j,XXX-YYY\n");
    LanguageLocalization* texts = Fresh();
    EXPECT_EQ(LanguageLocalization::GetNativeSystem(), NativeLanguage::SA);
    // Each line comes out in visual order with joined letter forms: the second word stands first
    // with its letters reversed, and lam and alef merge into the single sign FEFB. The literal \n
    // becomes a line break and the star becomes "email".
    EXPECT_EQ(texts->GetString("hint"), "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 ,\uFEFB\nemail");
    EXPECT_EQ(texts->GetString("plain", "1", "2"), "1-2");
    // A placeholder without an argument stays in the text.
    EXPECT_EQ(texts->GetString("plain", "1"), "1-YYY");
    EXPECT_EQ(texts->GetString("nope"), "String not found!");
    EXPECT_EQ(LanguageLocalization::SplitCsvLine("k,\"a,b\",c"),
              (std::vector<std::string>{"k", "a,b", "c"}));
}

TEST_F(LanguageLocalizationTest, MissingOrBadTableThrows) {
    // This test has registered no table up to here. An absent table throws, while an unknown key
    // in a good table just gives a fixed text.
    EXPECT_THROW(Fresh()->GetString("k"), RedPacketCumulative::LocalizationError);
    SetGameTable("k,cn\n");  // no column for EN
    EXPECT_THROW(Fresh()->GetString("k"), RedPacketCumulative::LocalizationError);
}

TEST_F(LanguageLocalizationTest, LocalizedTextModuleFillsItsLabel) {
    SetGameTable("title,x,level up XXX\n");
    engine::GameObject* object = engine::GameObject::Create("Title");
    // The object stays inactive until the module's fields are set, because activation is what
    // fills the label.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    auto* module = object->AddComponent<LocalizedTextModule>();
    module->textID = "title";
    module->XXX = "now";
    module->capitalized = true;
    object->SetActive(true);
    // Upper case is applied after the placeholder is filled; the other way round, "now" would stay
    // in small letters.
    EXPECT_EQ(label->text(), "LEVEL UP NOW");
}

TEST(CanvasScaleFix, MatchesTheSideThatIsShortAgainstTheReference) {
    EXPECT_EQ(CanvasScaleFix::MatchFor(1080, 1920), 0.5f);
    EXPECT_EQ(CanvasScaleFix::MatchFor(1080, 2340), 0.0f);  // 19.5:9: width
    EXPECT_EQ(CanvasScaleFix::MatchFor(1080, 2520), 0.0f);  // 21:9
    EXPECT_EQ(CanvasScaleFix::MatchFor(720, 1080), 1.0f);   // 3:2: height
    EXPECT_EQ(CanvasScaleFix::MatchFor(1536, 2048), 1.0f);  // 4:3 tablet
    EXPECT_EQ(CanvasScaleFix::MatchFor(1280, 720), 1.0f);   // landscape
    EXPECT_EQ(CanvasScaleFix::MatchFor(0, 720), 0.5f);      // no screen yet
}

}  // namespace
}  // namespace kozu

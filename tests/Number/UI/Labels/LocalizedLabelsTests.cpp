// The static labels of the panels and windows in the assembled scene come from the puzzle's
// text table in the device language (Arabic shaped for right-to-left display), and the new
// player's guide tip stays clear of the scores, the board and the props.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Support/GameSceneFixture.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"
#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Localization/LanguageLocalization.h"
#include "Number/Localization/LocalizationTemplates.h"
#include "Number/Localization/LocalizedTextModule.h"

namespace Number {
namespace {

using engine::GameObject;
using KozuGames::Localization::DeviceLanguage;

// Builds the assembled scene under a chosen device language and compares the labels on screen with
// a table of expected texts. SetDeviceLanguage has to run before Build, because the labels are
// read straight after building, with no further frame in between. Two tests go through the same
// table in English and Arabic, one opens the settings window by a tap, and the last compares
// screen rectangles to see that the guide tip covers nothing the player needs.
struct Label {
    const char* path;
    const char* key;
    const char* chinese;  // the Chinese source text, which an English or Arabic player never sees
    const char* english;
    // Null where the exact Arabic wording is not checked; such a label must still differ from both
    // the Chinese and the English text.
    const char* arabic;  // as stored, before shaping
};

// In most rows the key equals the Chinese text, but they are separate things: the loading label's
// text adds dots to its key, and the guide tip's key is a short name for a whole sentence.
const Label kLabels[] = {
    {"Canvas/GamePanel/Top/Setting/Text", "设置", "设置", "Settings", "الإعدادات"},
    {"Canvas/GamePanel/Top/Award/Text", "背景", "背景", "Theme", "الخلفية"},
    {"Canvas/GamePanel/Scores/ScoreBox/Title", "分数", "分数", "Score", "النقاط"},
    {"Canvas/GamePanel/Bottom/PropPopOne/Name", "锤子", "锤子", "Hammer", "مطرقة"},
    {"Canvas/GamePanel/Bottom/PropRandom/Video/Text", "免费", "免费", "Free", "مجانا"},
    {"Canvas/LoginPanel/ScrollBar/Text", "加载中", "加载中...", "Loading...", nullptr},
    {"Canvas/SettingWindow/Content/Card/Band/Title", "设置", "设置", "Settings", "الإعدادات"},
    {"Canvas/ReviveWindow/Content/Card/Band/Title", "无路可走", "无路可走", "No more moves",
     "لا مزيد من الحركات"},
    {"Canvas/GameOverWindow/Content/Restart/Text", "重新开始", "重新开始", "Play again", nullptr},
    {"Canvas/NoviceGuideWindow/Content/Tip", "发光提示", "点击发光的数字块进行合成！",
     "Tap the glowing tile to merge!", "المس المربع المضيء للدمج!"},
};

class LocalizedLabelsTest : public test::GameSceneFixture {
  protected:
    // Runs before the base fixtures' destructors and removes the language source, so the next test
    // does not inherit it.
    ~LocalizedLabelsTest() override { DeviceLanguage::SetSource({}); }

    // The device reports `language`; the text table is read afresh on the next lookup.
    static void SetDeviceLanguage(const std::string& language) {
        // Captures the string by value, since the source is called long after this function's
        // parameter is gone.
        DeviceLanguage::SetSource([language] { return language; });
        kozu::LocalizationTemplates::Register();
        // The old table lives on a scene object. It is destroyed immediately, not at the end of a
        // frame, so that the Build that follows cannot find it.
        if (auto* old = kozu::LanguageLocalization::GetInstance())
            GameObject::DestroyImmediate(old->gameObject());
    }

    // Gives null both for a missing object and for one without a Text, so the table tests assert
    // on the result before using it.
    static engine::Text* TextAt(const char* path) {
        GameObject* object = GameObject::FindByPath(path);
        return object ? object->GetComponent<engine::Text>() : nullptr;
    }
};

TEST_F(LocalizedLabelsTest, EnglishDeviceReadsEnglishLabels) {
    SetDeviceLanguage("en_US");
    Build();
    for (const Label& label : kLabels) {
        engine::Text* text = TextAt(label.path);
        ASSERT_NE(text, nullptr) << label.path;
        EXPECT_EQ(text->text(), label.english) << label.path;
        EXPECT_NE(text->text(), label.chinese) << label.path;
        // The label keeps its key, so it is filled again whenever it is shown.
        auto* module = text->gameObject()->GetComponent<kozu::LocalizedTextModule>();
        ASSERT_NE(module, nullptr) << label.path;
        EXPECT_EQ(module->textID, label.key);
    }
}

TEST_F(LocalizedLabelsTest, ArabicDeviceReadsShapedArabicLabels) {
    SetDeviceLanguage("ar_SA");
    Build();
    for (const Label& label : kLabels) {
        engine::Text* text = TextAt(label.path);
        ASSERT_NE(text, nullptr) << label.path;
        EXPECT_NE(text->text(), label.chinese) << label.path;
        EXPECT_NE(text->text(), label.english) << label.path;
        if (label.arabic) {
            EXPECT_EQ(text->text(), KozuGames::Arabic::ArabicFixer::Fix(label.arabic, false, false))
                << label.path;
            // Guards the check above: if Fix returned its input unchanged, unshaped text would
            // pass there.
            EXPECT_NE(text->text(), label.arabic) << label.path << " is not shaped";
        }
    }
}

TEST_F(LocalizedLabelsTest, ShownWindowKeepsItsLabelInTheDeviceLanguage) {
    SetDeviceLanguage("en_US");
    // Runs the two seconds in which the login panel finishes, so that the tap can reach the
    // settings button; the half second afterwards gives the window 30 frames to open.
    BuildAndEnter();
    Tap(panel->setting->gameObject());
    Seconds(0.5);
    EXPECT_EQ(TextAt("Canvas/SettingWindow/Content/Card/Body/HomeBtn/Text")->text(), "Continue");
    EXPECT_EQ(TextAt("Canvas/SettingWindow/Content/Card/Body/Music/Label")->text(), "Music");
    EXPECT_EQ(TextAt("Canvas/SettingWindow/Content/Card/Body/Music/On/Text")->text(), "ON");
}

struct ScreenRect {
    float left, bottom, right, top;
    // Strict comparisons mean that touching edges do not overlap: spans 0 to 10 and 10 to 20 fail
    // on 10 < 10.
    bool Overlaps(const ScreenRect& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

ScreenRect RectOf(const char* path) {
    GameObject* object = GameObject::FindByPath(path);
    // EXPECT is used because gtest's ASSERT macros need a function returning void. A missing
    // object is recorded as a failure and yields an all-zero rectangle, which avoids using the
    // null pointer.
    EXPECT_NE(object, nullptr) << path;
    if (!object)
        return {};
    auto corners = object->transform()->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, with y upwards, which holds for
    // objects that are not rotated.
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

TEST_F(LocalizedLabelsTest, GuideTipStaysClearOfScoresBoardAndProps) {
    // Overrides the 1 that GameSceneFixture stores for a returning player. It must come before the
    // scene is built, so that the guide window opens.
    engine::PlayerPrefs::SetInt("new__player_kay", 0);
    SetDeviceLanguage("en_US");
    BuildAndEnter();
    // Without this check, the overlap tests could pass on a tip that is not being shown at all.
    ASSERT_TRUE(GameObject::FindByPath("Canvas/NoviceGuideWindow")->activeInHierarchy());
    const ScreenRect tip = RectOf("Canvas/NoviceGuideWindow/Content/Tip");
    for (const char* path :
         {"Canvas/GamePanel/Scores/ScoreBox", "Canvas/GamePanel/Scores/BestBox",
          "Canvas/GamePanel/Scores/NumberShow", "Canvas/GamePanel/LevelBar",
          "Canvas/GamePanel/GameContent/Box", "Canvas/GamePanel/Bottom/PropRandom",
          "Canvas/GamePanel/Bottom/PropChange", "Canvas/GamePanel/Bottom/PropPopOne"})
        EXPECT_FALSE(tip.Overlaps(RectOf(path))) << path;
    // The tip must also fit the screen's height, from 0 to 1920 in this fixture, so moving it
    // clear of the board cannot push it off the top or bottom.
    EXPECT_GE(tip.bottom, 0.0f);
    EXPECT_LE(tip.top, static_cast<float>(engine::Screen::height()));
}

}  // namespace
}  // namespace Number

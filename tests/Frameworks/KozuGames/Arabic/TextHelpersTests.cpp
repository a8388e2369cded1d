// The small helpers the text components share: device language source, colour gradient,
// upper-casing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Frameworks/KozuGames/Localization/DeviceLanguage.h"
#include "Frameworks/KozuGames/Localization/Gradient.h"
#include "Frameworks/KozuGames/Localization/TextCase.h"

namespace KozuGames::Localization {
namespace {

TEST(DeviceLanguage, DefaultsToTheLocaleWithoutEncodingAndTakesASource) {
    const char* saved = std::getenv("LANG");
    // Copied into a string because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards the pointer is tested for null and no longer read.
    std::string previous = saved ? saved : "";
    ::setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage::Get(), "pt_BR");
    EXPECT_EQ(DeviceLanguage::SystemLanguageName(), "Portuguese");
    ::setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage::SystemLanguageName(), "ChineseTraditional");
    ::unsetenv("LANG");
    EXPECT_EQ(DeviceLanguage::Get(), "");
    EXPECT_EQ(DeviceLanguage::SystemLanguageName(), "Unknown");

    DeviceLanguage::SetSource([] { return std::string("ar_SA"); });
    EXPECT_EQ(DeviceLanguage::Get(), "ar_SA");
    // The source is static state, so it is cleared here to keep it from reaching later tests. LANG
    // is restored just when it was set before; otherwise it stays unset.
    DeviceLanguage::SetSource({});
    if (saved)
        ::setenv("LANG", previous.c_str(), 1);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsTheEnds) {
    // Colour and alpha have separate key lists, so their times need not match.
    Gradient gradient({{engine::Color(1, 0, 0), 0.25f}, {engine::Color(0, 0, 1), 0.75f}},
                      {{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(gradient.Evaluate(0.0f), engine::Color(1, 0, 0, 0));
    // 0.5 lies midway between the colour keys at 0.25 and 0.75, giving half red and half blue;
    // alpha runs from 0 to 1 and is 0.5.
    EXPECT_EQ(gradient.Evaluate(0.5f), engine::Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(gradient.Evaluate(2.0f), engine::Color(0, 0, 1, 1));
    gradient.mode = GradientMode::Fixed;
    // Fixed mode takes the next key without blending: blue from 0.75 and alpha 1 from 1.0.
    EXPECT_EQ(gradient.Evaluate(0.5f), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(Gradient().Evaluate(0.3f), engine::Color::white());
}

TEST(TextCase, UpperCasesTheGamesLatinScriptsAndKeepsTags) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Tags keep their case, but "<b and c>" is ordinary text and is raised. Both the dotted and
    // the dotless Turkish i become a plain I.
    for (const Case& c : {
             Case{"claim x10", "CLAIM X10"},
             Case{"não, está", "NÃO, ESTÁ"},
             Case{"¡tragamonedas lista!", "¡TRAGAMONEDAS LISTA!"},
             Case{"nhận thưởng đã sẵn sàng", "NHẬN THƯỞNG ĐÃ SẴN SÀNG"},
             Case{"çekime hazır, ğüşöı", "ÇEKIME HAZIR, ĞÜŞÖI"},
             Case{"合成 ถอนเงิน سحب", "合成 ถอนเงิน سحب"},
             Case{"get <color='red'>5</color> more", "GET <color='red'>5</color> MORE"},
             Case{"a<b and c>d", "A<B AND C>D"},
         }) {
        EXPECT_EQ(TextCase::ToUpper(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace KozuGames::Localization

/*
 * Builds a small tree of labels and checks how it is mirrored for right-to-left reading, and how
 * Arabic text is shaped. Each test sets the device language first, because flipping and shaping
 * depend on it and do nothing for other languages. The labels start with different alignments,
 * pivots and scales, so a change to any of them can be told from a value that was there before.
 */
#include "RedPacketCumulative/Localization/ArabicManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Text.h"
#include "LocalizationFixture.h"

namespace RedPacketCumulative {
namespace {

class ArabicManagerTest : public LocalizationFixture {
  protected:
    ArabicManagerTest() {
        root = engine::GameObject::Create("Window");
        left = AddText("Left", root, engine::TextAnchor::MiddleLeft);
        engine::GameObject* panel = engine::GameObject::Create("Panel", root);
        right = AddText("Right", panel, engine::TextAnchor::MiddleRight);
        upperLeft = AddText("Title", panel, engine::TextAnchor::UpperLeft);
        hidden = AddText("Hidden", panel, engine::TextAnchor::MiddleLeft);
        // Switched off to check that the walk through the tree also reaches inactive objects,
        // which may be shown later.
        hidden->gameObject()->SetActive(false);
        // Off centre on both axes, so that the move of the pivot to the middle can be seen in x
        // and in y.
        left->transform()->set_pivot({0, 1});
        // A scale other than 1 tells negating from overwriting: the flip must give -2, not -1.
        right->transform()->set_localScale({2, 1, 1});
    }

    static engine::Text* AddText(const char* name, engine::GameObject* parent,
                                 engine::TextAnchor alignment) {
        auto* text = engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
        text->set_alignment(alignment);
        return text;
    }

    engine::RectTransform* Root() const { return root->transform(); }

    engine::GameObject* root = nullptr;
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    engine::Text* upperLeft = nullptr;
    engine::Text* hidden = nullptr;
};

TEST_F(ArabicManagerTest, MirrorsTheLayoutAndMirrorsTextsBack) {
    SetDeviceLanguage("ar_SA");
    // The root's negative x mirrors the whole layout, letters included. Each text is negated once
    // more, and -1 * -1 = 1 makes it readable again at its mirrored place.
    ArabicManager::flipFamily(Root());
    EXPECT_EQ(Root()->localScale().x, -1);
    EXPECT_EQ(left->alignment(), engine::TextAnchor::MiddleRight);
    EXPECT_EQ(right->alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(hidden->alignment(), engine::TextAnchor::MiddleRight);  // inactive ones too
    // Only the middle alignments swap sides in this test; an upper one stays as it is.
    EXPECT_EQ(upperLeft->alignment(), engine::TextAnchor::UpperLeft);
    EXPECT_EQ(upperLeft->transform()->localScale().x, -1);  // mirrored, alignment kept
    EXPECT_EQ(right->transform()->localScale().x, -2);
    // Scaling works around the pivot. With the pivot in the middle a negated text turns on the
    // spot, while one at the left edge would land on the other side of it.
    EXPECT_EQ(left->transform()->pivot().x, 0.5f);
    EXPECT_EQ(left->transform()->pivot().y, 0.5f);
}

TEST_F(ArabicManagerTest, FlippingTwiceRestoresOrientationAndAlignment) {
    SetDeviceLanguage("ar_SA");
    ArabicManager::flipFamily(Root());
    // The flip isn't idempotent: it negates whatever scale it finds, so 2 becomes -2 and then 2
    // again. Callers must count their calls.
    ArabicManager::flipFamily(Root());
    EXPECT_EQ(Root()->localScale().x, 1);
    EXPECT_EQ(left->alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(right->alignment(), engine::TextAnchor::MiddleRight);
    EXPECT_EQ(hidden->alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(upperLeft->alignment(), engine::TextAnchor::UpperLeft);
    EXPECT_EQ(right->transform()->localScale().x, 2);
    EXPECT_EQ(upperLeft->transform()->localScale().x, 1);
}

TEST_F(ArabicManagerTest, OtherLanguagesChangeNothing) {
    SetDeviceLanguage("es_MX");
    ArabicManager::flipFamily(Root());
    ArabicManager::flipSon(Root());
    EXPECT_EQ(Root()->localScale().x, 1);
    EXPECT_EQ(left->alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(left->transform()->pivot().x, 0);
    EXPECT_EQ(right->transform()->localScale().x, 2);
    // Arabic letters alone don't trigger the shaping; the device language decides.
    const std::string text = "مرحبا 12";
    EXPECT_EQ(ArabicManager::fitText(text), text);
    EXPECT_FALSE(ArabicManager::IsArabic());
}

TEST_F(ArabicManagerTest, FitTextShapesForArabic) {
    SetDeviceLanguage("ar_SA");
    // The result is in display order, so the number comes first but keeps its digits as 12. The
    // five letters follow from last to first in their joined forms, and the vowel mark is dropped.
    EXPECT_EQ(ArabicManager::fitText("مُرحبا 12"), "12 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    ArabicManager::flipFamily(nullptr);  // no root: nothing to do
}

}  // namespace
}  // namespace RedPacketCumulative

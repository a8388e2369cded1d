/*
 * Mirrors a window by negating x scales, but only when the device language is Arabic. The root is
 * flipped once and the texts under it a second time, so the two negations cancel for the glyphs
 * while the layout stays mirrored.
 */
#include "RedPacketCumulative/Localization/ArabicManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

namespace RedPacketCumulative {

namespace {

void NegateScaleX(engine::RectTransform* transform) {
    engine::Vector3 scale = transform->localScale();
    scale.x = -scale.x;
    transform->set_localScale(scale);
}

}  // namespace

bool ArabicManager::IsArabic() {
    return LanguageLocalizationManager::GetNativeSystem() == NativeLanguage::SA;
}

void ArabicManager::flipFamily(engine::RectTransform* root) {
    flipParent(root);
    flipSon(root);
}

// A toggle, not a setting: a second call on the same root undoes the first.
void ArabicManager::flipParent(engine::RectTransform* root) {
    if (!root || !IsArabic())
        return;
    NegateScaleX(root);
}

void ArabicManager::flipSon(engine::RectTransform* root) {
    if (!root || !IsArabic())
        return;
    for (engine::Text* text : root->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        // Scaling works about the pivot, so a centred pivot turns the label within its own box
        // instead of throwing it to one side.
        text->transform()->set_pivot({0.5f, 0.5f});
        NegateScaleX(text->transform());
        // The doubly flipped text runs normally again, so left-aligned text needs right alignment
        // to follow the mirrored layout.
        if (text->alignment() == engine::TextAnchor::MiddleLeft)
            text->set_alignment(engine::TextAnchor::MiddleRight);
        else if (text->alignment() == engine::TextAnchor::MiddleRight)
            text->set_alignment(engine::TextAnchor::MiddleLeft);
    }
}

std::string ArabicManager::fitText(std::string_view content) {
    if (!IsArabic())
        return std::string(content);
    return KozuGames::Arabic::ArabicFixer::Fix(content, false, false);
}

}  // namespace RedPacketCumulative

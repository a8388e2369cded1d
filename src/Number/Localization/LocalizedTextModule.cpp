/*
 * Fills a label in two stages: the text is looked up by textID, then LabelFill::Show applies the
 * replacement, case and colour settings to it.
 */
#include "Number/Localization/LocalizedTextModule.h"

#include "Engine/Core/Debug.h"
#include "Engine/UI/Text.h"
#include "Number/Localization/LanguageLocalization.h"
#include "RedPacketCumulative/Localization/LabelFill.h"

namespace kozu {

void LocalizedTextModule::UpdateText() {
    auto* label = GetComponent<engine::Text>();
    if (!label) {
        engine::Debug::LogError("LocalizedTextModule on \"" + name() + "\" has no Text component");
        return;
    }
    LanguageLocalization* texts = LanguageLocalization::GetInstance();
    if (!texts)
        return;  // GetInstance logged the missing template
    std::string text;
    try {
        // GetString can throw LocalizationError; returning from the handler skips Show, so the
        // label keeps its old text instead of turning empty.
        text = texts->GetString(textID);
    } catch (const RedPacketCumulative::LocalizationError& error) {
        engine::Debug::LogError("LocalizedTextModule \"" + textID + "\": " + error.what());
        return;
    }
    RedPacketCumulative::LabelFill::Show(*label, std::move(text), XXX, capitalized, randomColor,
                                         colorRange);
}

}  // namespace kozu

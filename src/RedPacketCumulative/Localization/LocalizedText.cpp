/*
 * Looks up the label's text and passes it to LabelFill, giving up early when the label or the
 * table object is missing.
 */
#include "RedPacketCumulative/Localization/LocalizedText.h"

#include "Engine/Core/Debug.h"
#include "Engine/UI/Text.h"
#include "RedPacketCumulative/Localization/LabelFill.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

namespace RedPacketCumulative {

void LocalizedText::UpdateText() {
    auto* label = GetComponent<engine::Text>();
    if (!label) {
        engine::Debug::LogError("LocalizedText on \"" + name() + "\" has no Text component");
        return;
    }
    LanguageLocalizationManager* texts = LanguageLocalizationManager::GetInstance();
    if (!texts)
        return;  // GetInstance logged the missing template
    // An unknown `textID` puts the not-found notice on the label; a LocalizationError passes
    // through and leaves the label unchanged.
    std::string text = texts->GetString(textID);
    LabelFill::Show(*label, std::move(text), XXX, capitalized, randomColor, colorRange);
}

}  // namespace RedPacketCumulative

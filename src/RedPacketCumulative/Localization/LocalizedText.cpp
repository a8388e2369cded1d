#include "RedPacketCumulative/Localization/LocalizedText.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Localization/TextCase.h"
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
    std::string text = texts->GetString(textID);
    if (randomColor)
        label->set_color(colorRange.Evaluate(engine::Random::value()));
    if (!XXX.empty())
        text = LocalizationTable::ReplaceAll(std::move(text), "XXX", XXX);
    if (capitalized)
        text = KozuGames::Localization::TextCase::ToUpper(text);
    label->set_text(std::move(text));
}

}  // namespace RedPacketCumulative

#include "Number/Localization/LocalizedTextModule.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Localization/TextCase.h"
#include "Number/Localization/LanguageLocalization.h"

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
        text = texts->GetString(textID);
    } catch (const RedPacketCumulative::LocalizationError& error) {
        engine::Debug::LogError("LocalizedTextModule \"" + textID + "\": " + error.what());
        return;
    }
    if (randomColor)
        label->set_color(colorRange.Evaluate(engine::Random::value()));
    if (!XXX.empty())
        text = RedPacketCumulative::LocalizationTable::ReplaceAll(std::move(text), "XXX", XXX);
    if (capitalized)
        text = KozuGames::Localization::TextCase::ToUpper(text);
    label->set_text(std::move(text));
}

}  // namespace kozu

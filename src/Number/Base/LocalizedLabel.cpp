/*
 * Binds a text to a language key: LocalizeLabel finds the text by path and hands it to
 * LocalizeText, which keeps the key on a module component and has it fill the text.
 */
#include "Number/Base/LocalizedLabel.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Number/Localization/LocalizedTextModule.h"

namespace Number {

engine::Text* LocalizeText(engine::Text* text, const std::string& key) {
    if (!text)
        return nullptr;
    auto* module = text->gameObject()->GetComponent<kozu::LocalizedTextModule>();
    // Reusing an existing module lets a second call swap the key without stacking components on
    // the object.
    if (!module)
        module = text->gameObject()->AddComponent<kozu::LocalizedTextModule>();
    module->textID = key;
    module->UpdateText();
    return text;
}

void LocalizeLabel(engine::GameObject* owner, const std::string& key,
                   const std::string& labelPath) {
    engine::GameObject* label = owner ? owner->Find(labelPath) : nullptr;
    engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Debug::LogError("label \"" + key + "\" has no text at " + labelPath);
        return;
    }
    LocalizeText(text, key);
}

}  // namespace Number

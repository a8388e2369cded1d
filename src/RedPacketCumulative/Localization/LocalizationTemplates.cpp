/*
 * Hands the resource system a factory that creates an object under the given parent and puts the
 * text table component on it. Registering builds no table; that waits for a lookup or an explicit
 * load.
 */
#include "RedPacketCumulative/Localization/LocalizationTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "RedPacketCumulative/Localization/LanguageLocalizationManager.h"

namespace RedPacketCumulative {

void LocalizationTemplates::Register() {
    engine::Resources::RegisterTemplate(
        "LanguageLocalizationManager", [](engine::GameObject* parent) {
            engine::GameObject* object =
                engine::GameObject::Create("LanguageLocalizationManager", parent);
            object->AddComponent<LanguageLocalizationManager>();
            return object;
        });
}

}  // namespace RedPacketCumulative

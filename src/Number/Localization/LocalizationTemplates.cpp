/*
 * Hands the engine a factory that creates a new object under the given parent, attaches
 * LanguageLocalization and returns it, so each run yields a separate object.
 */
#include "Number/Localization/LocalizationTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "Number/Localization/LanguageLocalization.h"

namespace kozu {

void LocalizationTemplates::Register() {
    engine::Resources::RegisterTemplate("LanguageLocalization", [](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create("LanguageLocalization", parent);
        object->AddComponent<LanguageLocalization>();
        return object;
    });
}

}  // namespace kozu

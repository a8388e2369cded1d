/*
 * Polls the ad SDK once a frame and closes the ad on screen when its state allows it. The
 * watcher's object survives scene loads, so it keeps working across them, while the static ad
 * check asks the SDK directly and needs no watcher.
 */
#include "App/AutoplayAdWatcher.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Optional/Max/MaxSdk.h"

namespace app {

using Optional::Max::MaxAdFormat;
using Optional::Max::MaxSdk;

AutoplayAdWatcher* AutoplayAdWatcher::Create() {
    engine::GameObject* object = engine::GameObject::Create("AutoplayAdWatcher");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<AutoplayAdWatcher>();
}

bool AutoplayAdWatcher::AdOnScreen() {
    const MaxSdk* sdk = MaxSdk::IfExists();
    return sdk && sdk->ShownAd();
}

void AutoplayAdWatcher::Update() {
    MaxSdk* sdk = MaxSdk::IfExists();
    const Optional::Max::MaxShownAd* shown = sdk ? sdk->ShownAd() : nullptr;
    if (!shown || !shown->closable)
        return;
    // A rewarded video pays only at its end: never skip one.
    if (shown->format == MaxAdFormat::Rewarded && shown->playing)
        return;
    const std::string unit = shown->adUnitIdentifier;  // closing ends `shown`
    engine::GameObject* close = engine::GameObject::FindByPath(kCloseButtonPath);
    auto* button =
        close && close->activeInHierarchy() ? close->GetComponent<engine::Button>() : nullptr;
    // An active close button is pressed as a player would; without one the SDK is asked directly,
    // and a refusal leaves the count alone so the next frame tries again.
    if (button)
        button->Press();
    else if (!sdk->CloseShownAd())
        return;
    ++closed_;
    engine::Debug::Log("Autoplay closed the ad " + unit);
}

}  // namespace app

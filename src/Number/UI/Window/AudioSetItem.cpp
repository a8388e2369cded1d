/*
 * Mirrors one AudioManager switch in _isOn and shows the look that matches. buttonType selects the
 * switch, so it must be set before Show reads the state or a tap flips it.
 */
#include "Number/UI/Window/AudioSetItem.h"

#include "Engine/Core/GameObject.h"
#include "Number/Manager/AudioManager.h"

namespace Number {

void AudioSetItem::Init() {
    AddListener([this] { Toggle(); });
}

void AudioSetItem::Show() {
    const AudioManager* audio = AudioManager::Instance();
    switch (buttonType) {
        case ButtonType::Sound:
            _isOn = audio->IsSoundOn();
            break;
        case ButtonType::Music:
            _isOn = audio->IsMusicOn();
            break;
        case ButtonType::Shake:
            _isOn = audio->IsShakeOn();
            break;
    }
    ShowLook();
}

void AudioSetItem::Toggle() {
    AudioManager* audio = AudioManager::Instance();
    switch (buttonType) {
        case ButtonType::Sound:
            // The call's result becomes the shown state, so the button follows AudioManager and
            // does not flip its own copy.
            _isOn = audio->ToggleSound();
            break;
        case ButtonType::Music:
            _isOn = audio->ToggleMusic();
            break;
        case ButtonType::Shake:
            _isOn = audio->ToggleShake();
            break;
    }
    ShowLook();
}

void AudioSetItem::ShowLook() {
    // Both looks are set on each call, so the previous one disappears.
    if (showItem[0])
        showItem[0]->SetActive(_isOn);
    if (showItem[1])
        showItem[1]->SetActive(!_isOn);
}

}  // namespace Number

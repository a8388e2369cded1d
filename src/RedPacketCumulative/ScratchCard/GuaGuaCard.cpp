/*
 * Builds the scratch button in code and reveals it on the ledger's open event. The component sits
 * on the root while the button sits on a child, and Bind hides only that child, so hiding the
 * button does not deactivate the object that listens for the event. OnOpen then shows the child,
 * and a tap opens the scratch window.
 */
#include "RedPacketCumulative/ScratchCard/GuaGuaCard.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"

namespace RedPacketCumulative {

using frameworks::ui::WindowArt;

void GuaGuaCard::Awake() {
    AutoRelease(RedEnvelopeManager::redEnvelopeOpen.Subscribe({this, &GuaGuaCard::OnOpen}));
}

void GuaGuaCard::Bind(engine::Button* button) {
    guaBtn = button;
    guaBtn->gameObject()->SetActive(false);
    guaBtn->onClick.AddListener(
        [] { kozu::uiframework::GameUIManager::GetInstance()->Open("ScratchWindow"); });
}

void GuaGuaCard::OnOpen() {
    // Null until Bind has run, and Awake subscribes without waiting for that.
    if (guaBtn)
        guaBtn->gameObject()->SetActive(true);
}

GuaGuaCard* GuaGuaCard::Build(engine::GameObject* parent, engine::Vector2 position) {
    // A small card with a gem: it sits in a gap of the top bar, where no label fits.
    engine::GameObject* root = WindowArt::Node(parent, "GuaGuaCard", position, {120, 140});
    engine::GameObject* face =
        WindowArt::ImageNode(root, "GuaBtn", ScratchLook::GroupPrefix(1), {0, 0}, {100, 130})
            ->gameObject();
    // The gem lies over the face, so it ignores raycasts and lets taps through to the button.
    WindowArt::ImageNode(face, "Symbol", ScratchLook::GroupPrefix(1) + "_04", {0, 8}, {70, 70})
        ->raycastTarget = false;
    auto* card = root->AddComponent<GuaGuaCard>();
    card->Bind(face->AddComponent<engine::Button>());
    return card;
}

}  // namespace RedPacketCumulative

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
    if (guaBtn)
        guaBtn->gameObject()->SetActive(true);
}

GuaGuaCard* GuaGuaCard::Build(engine::GameObject* parent, engine::Vector2 position) {
    engine::GameObject* root = WindowArt::Node(parent, "GuaGuaCard", position, {190, 190});
    engine::GameObject* face =
        WindowArt::ImageNode(root, "GuaBtn", ScratchLook::GroupPrefix(1), {0, 0}, {150, 190})
            ->gameObject();
    WindowArt::TextNode(face, "Text", ScratchLook::Text("刮刮卡"), {0, -60}, {180, 56}, 30,
                        engine::Color::white());
    auto* card = root->AddComponent<GuaGuaCard>();
    card->Bind(face->AddComponent<engine::Button>());
    return card;
}

}  // namespace RedPacketCumulative

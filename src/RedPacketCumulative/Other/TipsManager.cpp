/*
 * Shows and fades two message boxes that Build creates hidden. Each show call writes the text,
 * makes its box transparent but active, then starts a sequence that fades in, waits a second,
 * fades out and hides the box in a last callback. ShowTips also holds tipIsPlaying from its start
 * until that callback, which is what turns away a second tip. The sequences are kept as members so
 * that a later call or OnDestroy can kill them.
 */
#include "RedPacketCumulative/Other/TipsManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/UIFramework/WindowSortingLayers.h"

namespace RedPacketCumulative {

namespace {

constexpr float kTipBoxWidth = 808;
constexpr float kTipBoxHeight = 116;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "网络失败" is 12
// bytes long but counts as 4, so the width estimate in ShowTips is not tripled for Chinese text.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    engine::Color color = graphic->color();
    color.a = alpha;
    graphic->set_color(color);
}

}  // namespace

void TipsManager::ShowTips(const std::string& text, engine::Color color) {
    if (tipIsPlaying || !_tips || !_tipsFather)
        return;
    tipIsPlaying = true;
    SetAlpha(_tipsFather, 0);
    SetAlpha(_tips, 0);
    _tips->set_text(text);
    // The caller's alpha is discarded: the text has to start invisible, and the sequence below
    // brings it to 1.
    color.a = 0;
    _tips->set_color(color);

    // A text too long for one line gets a box of two lines' height.
    float height = kTipBoxHeight;
    float fontSize = static_cast<float>(_tips->fontSize());
    const float characters = static_cast<float>(CharacterCount(text));
    engine::RectTransform* box = _tipsFather->transform();
    // The width is estimated as one font size per character. With size 40 and a box of 808, 20
    // characters need 800 and keep the height of 116, while 21 need 840 and double it to 232.
    while (box->sizeDelta().x < fontSize * characters) {
        fontSize -= 776;
        height *= 2;
    }
    box->set_sizeDelta({kTipBoxWidth, height});

    _tipsFather->gameObject()->SetActive(true);
    if (tipsSequence_)
        tipsSequence_->Kill();
    tipsSequence_ = engine::DOTween::Sequence();
    tipsSequence_->Append(engine::DOFade(_tipsFather, 0.8f, 0.3f))
        .Join(engine::DOFade(_tips, 1, 0.3f))
        .AppendInterval(1)
        .Append(engine::DOFade(_tipsFather, 0, 0.3f))
        .Join(engine::DOFade(_tips, 0, 0.3f))
        .AppendCallback([this] {
            _tipsFather->gameObject()->SetActive(false);
            tipIsPlaying = false;
        });
    tipsSequence_->SetLink(gameObject());
}

// A new message replaces the one on show. The old sequence must be killed first, or its final
// callback would hide the box in the middle of the new message.
void TipsManager::ShowCongratulations(const std::string& msg) {
    if (!_congratulationsTips || !_congratulationsFather)
        return;
    _congratulationsTips->set_text(msg);
    SetAlpha(_congratulationsTips, 0);
    _congratulationsFather->set_color(engine::Color(0, 0, 0, 0));
    _congratulationsFather->gameObject()->SetActive(true);
    if (congratulationsSequence_)
        congratulationsSequence_->Kill();
    congratulationsSequence_ = engine::DOTween::Sequence();
    congratulationsSequence_->Append(engine::DOFade(_congratulationsFather, 0.6f, 0.4f))
        .Join(engine::DOFade(_congratulationsTips, 1, 0.4f))
        .AppendInterval(1)
        .Append(engine::DOFade(_congratulationsFather, 0, 0.4f))
        .Join(engine::DOFade(_congratulationsTips, 0, 0.4f))
        .AppendCallback([this] { _congratulationsFather->gameObject()->SetActive(false); });
    congratulationsSequence_->SetLink(gameObject());
}

// The callbacks capture this and use its boxes, so neither sequence may outlive the component.
void TipsManager::OnDestroy() {
    if (tipsSequence_)
        tipsSequence_->Kill();
    if (congratulationsSequence_)
        congratulationsSequence_->Kill();
}

TipsManager* TipsManager::Build(engine::GameObject* parent) {
    using namespace frameworks::ui::UiFactory;
    engine::GameObject* root = engine::GameObject::Create("RedTips", parent);
    root->transform()->StretchToParent();
    auto* canvas = root->AddComponent<engine::Canvas>();
    // A nested canvas follows its parent's sorting unless it overrides it, and without this the
    // order set below would have no effect.
    canvas->overrideSorting = true;
    kozu::uiframework::WindowSortingLayers::PlaceOverWindows(canvas);
    canvas->sortingOrder = 900;
    auto* tips = root->AddComponent<TipsManager>();

    engine::GameObject* box = Node(root, "TipsBox", {0, 0}, {kTipBoxWidth, kTipBoxHeight});
    tips->_tipsFather = AddImage(box, "Shape/Box", engine::Color(0, 0, 0, 0.8f));
    // The boxes and their texts ignore raycasts, so a message on show does not block taps on what
    // lies under it.
    tips->_tipsFather->raycastTarget = false;
    // The text area is 232 high, which is the doubled box height, so a two-line tip fits without
    // resizing the text node.
    tips->_tips = AddText(box, "Text", "", 40, {0, 0}, {kTipBoxWidth - 40, kTipBoxHeight * 2},
                          engine::TextAnchor::MiddleCenter, engine::Color::white(), "body");
    tips->_tips->raycastTarget = false;
    box->SetActive(false);

    engine::GameObject* congratulations =
        Node(root, "CongratulationsBox", {0, 200}, {kTipBoxWidth, 160});
    tips->_congratulationsFather =
        AddImage(congratulations, "Shape/Box", engine::Color(0, 0, 0, 0));
    tips->_congratulationsFather->raycastTarget = false;
    tips->_congratulationsTips =
        AddText(congratulations, "Text", "", 48, {0, 0}, {kTipBoxWidth - 40, 150},
                engine::TextAnchor::MiddleCenter, engine::Color::white(), "body");
    tips->_congratulationsTips->raycastTarget = false;
    congratulations->SetActive(false);
    return tips;
}

}  // namespace RedPacketCumulative

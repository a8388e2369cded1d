#include "Frameworks/KozuGames/ad/NativeADSizeCalc.h"

#include <cmath>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Resources/Resources.h"

namespace KozuGames::ad {

namespace {

int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}

}  // namespace

void NativeADSizeCalc::RegisterDefaultTemplate() {
    engine::Resources::RegisterTemplate(kResourceName, [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create(kResourceName, parent);
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        engine::GameObject* slot = engine::GameObject::Create("AdRect", root);
        slot->transform()->set_sizeDelta({900, 750});
        slot->transform()->set_anchoredPosition({0, -420});
        auto* calc = root->AddComponent<NativeADSizeCalc>();
        calc->adRect = slot->transform();
        return root;
    });
}

NativeADSizeCalc* NativeADSizeCalc::Instance() {
    if (NativeADSizeCalc* existing = instance.get())
        return existing;
    if (!engine::Resources::HasTemplate(kResourceName))
        RegisterDefaultTemplate();
    engine::GameObject* layer = engine::Resources::Instantiate(kResourceName);
    NativeADSizeCalc* calc = layer ? layer->GetComponent<NativeADSizeCalc>() : nullptr;
    if (!calc) {
        engine::Debug::LogError("NativeADSizeCalc: the resource has no NativeADSizeCalc");
        return nullptr;
    }
    instance.set(calc);
    return calc;
}

void NativeADSizeCalc::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (!_canvas)
        _canvas = GetComponent<engine::Canvas>();
    if (!canvasScaler)
        canvasScaler = GetComponent<engine::CanvasScaler>();
    canvasCamera_ = NativeADCamera::main();
    const float ratio =
        static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    if (canvasScaler)
        canvasScaler->matchWidthOrHeight = ratio < 1.35f ? 1.0f : 0.0f;
}

void NativeADSizeCalc::Start() {
    engine::Debug::Log(std::to_string(GetNativeLeft()) + ":" + std::to_string(GetNativeTop()));
}

float NativeADSizeCalc::PlaceCanvas() {
    if (!_canvas)
        return canvasScaler
                   ? canvasScaler->ScaleFactorFor({static_cast<float>(engine::Screen::width()),
                                                   static_cast<float>(engine::Screen::height())})
                   : 1.0f;
    _canvas->UpdateRootPlacement();
    return _canvas->scaleFactor();
}

float NativeADSizeCalc::ScaleFactor() {
    return PlaceCanvas();
}

engine::Vector2 NativeADSizeCalc::GetScreenPos() {
    PlaceCanvas();
    if (!adRect)
        return {};
    const engine::Vector3 slot = adRect->position();
    if (!_canvas || _canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ||
        !canvasCamera_) {
        return slot.xy();
    }
    const engine::Vector2 half{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    return canvasCamera_->WorldToScreenPoint(slot) -
           canvasCamera_->WorldToScreenPoint(canvasCamera_->position) + half;
}

void NativeADSizeCalc::CheckPosition(engine::Vector2 point) {
    if (std::fabs(point.x) > static_cast<float>(engine::Screen::width()) ||
        std::fabs(point.y) > static_cast<float>(engine::Screen::height())) {
        engine::Debug::LogError(kPositionWarning);
    }
}

int NativeADSizeCalc::GetNaiveWidth() {
    const float scale = PlaceCanvas();
    return adRect ? FloorToInt(adRect->rect().width * scale) : 0;
}

int NativeADSizeCalc::GetNativeHeight() {
    const float scale = PlaceCanvas();
    return adRect ? FloorToInt(adRect->rect().height * scale) : 0;
}

int NativeADSizeCalc::GetNaiveWidth(float width) {
    return FloorToInt(PlaceCanvas() * width);
}

int NativeADSizeCalc::GetNativeHeight(float height) {
    return FloorToInt(PlaceCanvas() * height);
}

int NativeADSizeCalc::GetNativeLeft() {
    const engine::Vector2 point = GetScreenPos();
    CheckPosition(point);
    return FloorToInt(static_cast<float>(engine::Screen::width()) - point.x -
                      static_cast<float>(GetNaiveWidth() / 2));
}

int NativeADSizeCalc::GetNativeTop() {
    const engine::Vector2 point = GetScreenPos();
    CheckPosition(point);
    return FloorToInt(static_cast<float>(engine::Screen::height()) - point.y -
                      static_cast<float>(GetNativeHeight() / 2));
}

int NativeADSizeCalc::GetNativeLeft(int width) {
    CheckPosition(GetScreenPos());
    return (engine::Screen::width() - width) / 2;
}

int NativeADSizeCalc::GetNativeTop(float height) {
    const engine::Vector2 point = GetScreenPos();
    CheckPosition(point);
    return FloorToInt(static_cast<float>(engine::Screen::height()) - point.y -
                      static_cast<float>(GetNativeHeight(height) / 2));
}

void NativeADSizeCalc::SetNativeCamera(NativeADCamera* camera) {
    _camera = camera;
    if (camera)
        canvasCamera_ = camera;
}

void NativeADSizeCalc::OnSceneLoaded() {
    canvasCamera_ = NativeADCamera::main();
}

}  // namespace KozuGames::ad

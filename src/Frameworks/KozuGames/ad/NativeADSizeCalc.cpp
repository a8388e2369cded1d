/*
 * Turns a UI rectangle into pixel offsets and sizes for a native ad. Instance() creates the layer,
 * and Awake picks its camera and whether width or height sets the scale. Each position query goes
 * through GetScreenPos, which first calls PlaceCanvas so that the slot's position reflects the
 * current screen. Sizes are canvas units times ScaleFactor(), and the offsets combine both.
 */
#include "Frameworks/KozuGames/ad/NativeADSizeCalc.h"

#include <cmath>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Matrix2D.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Resources/Resources.h"

namespace KozuGames::ad {

namespace {

// Rounds toward negative infinity, so -0.5 becomes -1 where a plain cast would give 0.
int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}

}  // namespace

float NativeADCanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    const float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
    const float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
    // The end points are exact; in between, Unity blends in log space.
    if (matchWidthOrHeight <= 0)
        return byWidth;
    if (matchWidthOrHeight >= 1)
        return byHeight;
    // Blending logarithms gives a geometric mean: factors 1 and 1.25 at match 0.5 give about
    // 1.118, not 1.125.
    const float logWidth = std::log2(byWidth), logHeight = std::log2(byHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

void NativeADSizeCalc::RegisterDefaultTemplate() {
    engine::Resources::RegisterTemplate(kResourceName, [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create(kResourceName, parent);
        engine::GameObject* slot = engine::GameObject::Create("AdRect", root);
        slot->transform()->set_sizeDelta({900, 750});
        slot->transform()->set_anchoredPosition({0, -420});
        auto* calc = root->AddComponent<NativeADSizeCalc>();
        // Awake does not read adRect, so setting it after AddComponent is early enough; the
        // measuring methods need it.
        calc->adRect = slot->transform();
        return root;
    });
}

// A template registered beforehand takes precedence over the built-in one. On failure nothing is
// stored, so the next call tries again.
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

// The match is chosen once, here: 2048 x 1536 has ratio 1.33 and follows the height, 1920 x 1080
// (height first) has 1.78 and follows the width. The scale itself is recomputed on each query.
void NativeADSizeCalc::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    _canvas.worldCamera = NativeADCamera::main();
    const float ratio =
        static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    canvasScaler.matchWidthOrHeight = ratio < 1.35f ? 1.0f : 0.0f;
}

// Reading both offsets also runs CheckPosition, so a misplaced slot is reported at startup.
void NativeADSizeCalc::Start() {
    engine::Debug::Log(std::to_string(GetNativeLeft()) + ":" + std::to_string(GetNativeTop()));
}

float NativeADSizeCalc::ScaleFactor() const {
    return canvasScaler.ScaleFactorFor(engine::Screen::width(), engine::Screen::height());
}

void NativeADSizeCalc::PlaceCanvas() {
    const float scale = ScaleFactor();
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    const NativeADCamera* camera = _canvas.worldCamera;
    engine::Matrix2D world;
    if (_canvas.renderMode == NativeADRenderMode::ScreenSpaceCamera && camera) {
        // Undoes the camera's later multiplication by pixelsPerUnit. At 100 pixels per unit and
        // scale 0.5, one canvas unit is 0.005 world units and projects back to 0.5 pixels.
        const float unitsPerPixel = camera->pixelsPerUnit > 0 ? 1.0f / camera->pixelsPerUnit : 1;
        world = engine::Matrix2D::TRS(camera->position.xy(), 0,
                                      {scale * unitsPerPixel, scale * unitsPerPixel});
    } else {
        world = engine::Matrix2D::TRS(screen / 2, 0, {scale, scale});
    }
    transform()->SetRootOverride(world, scale > 0 ? screen / scale : screen);
}

engine::Vector2 NativeADSizeCalc::GetScreenPos() {
    // Must come before adRect->position() is read, since that position depends on the root placed
    // here.
    PlaceCanvas();
    if (!adRect)
        return {};
    const engine::Vector3 slot = adRect->position();
    const NativeADCamera* camera = _canvas.worldCamera;
    // In overlay mode, or without a camera, the root was laid out in pixels, so world coordinates
    // already are screen coordinates.
    if (_canvas.renderMode == NativeADRenderMode::ScreenSpaceOverlay || !camera)
        return slot.xy();
    const engine::Vector2 half{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    return camera->WorldToScreenPoint(slot) - camera->WorldToScreenPoint(camera->position) + half;
}

// Only logs; the calling method still returns its offset.
void NativeADSizeCalc::CheckPosition(engine::Vector2 point) {
    if (std::fabs(point.x) > static_cast<float>(engine::Screen::width()) ||
        std::fabs(point.y) > static_cast<float>(engine::Screen::height())) {
        engine::Debug::LogError(kPositionWarning);
    }
}

int NativeADSizeCalc::GetNaiveWidth() {
    return adRect ? FloorToInt(adRect->rect().width * ScaleFactor()) : 0;
}

int NativeADSizeCalc::GetNativeHeight() {
    return adRect ? FloorToInt(adRect->rect().height * ScaleFactor()) : 0;
}

// Scales a width in canvas units given by the caller, so it works without a slot.
int NativeADSizeCalc::GetNaiveWidth(float width) {
    return FloorToInt(ScaleFactor() * width);
}

int NativeADSizeCalc::GetNativeHeight(float height) {
    return FloorToInt(ScaleFactor() * height);
}

// With the slot's point at (540, 540) on a 1080 x 1920 screen and scale 1, a 900-unit slot gives
// 1080 - 540 - 450 = 90. The half width is an integer division, so 675 pixels count as 337.
int NativeADSizeCalc::GetNativeLeft() {
    const engine::Vector2 point = GetScreenPos();
    CheckPosition(point);
    return FloorToInt(static_cast<float>(engine::Screen::width()) - point.x -
                      static_cast<float>(GetNaiveWidth() / 2));
}

// For the same point and a height of 750 this gives 1920 - 540 - 375 = 1005.
int NativeADSizeCalc::GetNativeTop() {
    const engine::Vector2 point = GetScreenPos();
    CheckPosition(point);
    return FloorToInt(static_cast<float>(engine::Screen::height()) - point.y -
                      static_cast<float>(GetNativeHeight() / 2));
}

// Takes pixels, not canvas units, and centres on the screen whatever the slot's x; the slot is
// measured only for the warning.
int NativeADSizeCalc::GetNativeLeft(int width) {
    CheckPosition(GetScreenPos());
    return (engine::Screen::width() - width) / 2;
}

// Unlike the width in GetNativeLeft(int), this height is in canvas units and is scaled before
// halving.
int NativeADSizeCalc::GetNativeTop(float height) {
    const engine::Vector2 point = GetScreenPos();
    CheckPosition(point);
    return FloorToInt(static_cast<float>(engine::Screen::height()) - point.y -
                      static_cast<float>(GetNativeHeight(height) / 2));
}

// A null camera is recorded in _camera but leaves the canvas with the camera it had.
void NativeADSizeCalc::SetNativeCamera(NativeADCamera* camera) {
    _camera = camera;
    if (camera)
        _canvas.worldCamera = camera;
}

// Replaces a camera set through SetNativeCamera, while _camera keeps its old value.
void NativeADSizeCalc::OnSceneLoaded() {
    _canvas.worldCamera = NativeADCamera::main();
}

}  // namespace KozuGames::ad

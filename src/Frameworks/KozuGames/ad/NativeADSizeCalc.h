// Where on the screen, in whole pixels, the native (medium-rectangle) ad belongs. The
// mediation SDK draws that ad outside the game's UI, so this component owns a small UI
// layer (the resource "NativeADSizeCalc": a canvas root with one rectangle, the slot) and
// converts the slot into screen pixels for the ad manager and the mediation adapter.
//
// The layer's canvas is laid out for 1080 x 1920 and scaled to the screen: it matches the
// screen height when height / width is below 1.35, else the width. Its root is placed
// over the screen (overlay) or in front of the canvas camera (camera mode) on each
// measurement, so a resize takes effect at once. Offsets follow the SDK's convention:
// GetNativeTop is measured from the top edge, GetNativeLeft from the right edge of the
// slot to the right of the screen (equal to the left offset for a centred slot).
#pragma once

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/KozuGames/ad/NativeADCamera.h"

namespace KozuGames::ad {

enum class NativeADRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The canvas of the ad-slot layer.
struct NativeADCanvas {
    NativeADRenderMode renderMode = NativeADRenderMode::ScreenSpaceCamera;
    NativeADCamera* worldCamera = nullptr;
};

// The canvas scaler of the ad-slot layer (scale with screen size, match width or height).
struct NativeADCanvasScaler {
    engine::Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0: width, 1: height

    // Screen pixels per canvas unit.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

class NativeADSizeCalc : public engine::MonoBehaviour {
  public:
    static constexpr const char* kResourceName = "NativeADSizeCalc";
    static constexpr const char* kPositionWarning = "原生的播放位置可能有误！请及时修复";

    // Made on first use from the resource (the built-in layer when none is registered).
    static NativeADSizeCalc* Instance();
    // Registers the built-in layer: a 900 x 750 slot, centred, 420 units below the middle.
    static void RegisterDefaultTemplate();

    int GetNaiveWidth();
    int GetNativeHeight();
    int GetNaiveWidth(float width);
    int GetNativeHeight(float height);
    int GetNativeLeft();
    int GetNativeTop();
    int GetNativeLeft(int width);
    int GetNativeTop(float height);
    engine::Vector2 GetScreenPos();
    void SetNativeCamera(NativeADCamera* camera);
    // After a scene load: the main camera is the canvas camera again.
    void OnSceneLoaded();

    // The canvas scale factor for the current screen.
    float ScaleFactor() const;

    NativeADCanvas _canvas;
    engine::RectTransform* adRect = nullptr;
    float fix = 1.7777778f;  // kept from the layer's design; no effect
    NativeADCanvasScaler canvasScaler;
    NativeADCamera* _camera = nullptr;

    void Awake() override;
    void Start() override;

  private:
    void PlaceCanvas();
    // Logs the position warning when the slot point is off the screen.
    void CheckPosition(engine::Vector2 point);

    inline static frameworks::ObjectSlot<NativeADSizeCalc> instance;
};

}  // namespace KozuGames::ad

// Where on the screen, in whole pixels, the native (medium-rectangle) ad belongs. The
// mediation SDK draws that ad outside the game's UI, so this component owns a small UI
// layer (the resource "NativeADSizeCalc": a canvas root with one rectangle, the slot) and
// converts the slot into screen pixels for the ad manager and the mediation adapter.
//
// The layer's canvas (engine::Canvas with an engine::CanvasScaler, reference 1080 x 1920)
// matches the screen height when height / width is below 1.35, else the width; it is
// placed over the current screen on each measurement, so a resize takes effect at once.
// An overlay canvas gives the slot's own position as its screen point; a camera canvas
// (not in the engine yet) would project through canvasCamera(). Offsets follow the SDK's
// convention: GetNativeTop is measured from the top edge, GetNativeLeft from the right edge of the
// slot to the right of the screen (equal to the left offset for a centred slot).
#pragma once

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Frameworks/Common/ObjectSlot.h"
#include "Frameworks/KozuGames/ad/NativeADCamera.h"

namespace KozuGames::ad {

class NativeADSizeCalc : public engine::MonoBehaviour {
  public:
    static constexpr const char* kResourceName = "NativeADSizeCalc";
    static constexpr const char* kPositionWarning = "原生的播放位置可能有误！请及时修复";

    // Made on first use from the resource (the built-in layer when none is registered).
    static NativeADSizeCalc* Instance();
    // Registers the built-in layer: a canvas (1080 x 1920 reference) with a 900 x 750
    // slot, centred, 420 units below the middle.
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
    float ScaleFactor();
    // The camera the canvas is drawn through (the engine's canvases have none of their own).
    NativeADCamera* canvasCamera() const { return canvasCamera_; }

    engine::Canvas* _canvas = nullptr;
    engine::RectTransform* adRect = nullptr;
    float fix = 1.7777778f;  // kept from the layer's design; no effect
    engine::CanvasScaler* canvasScaler = nullptr;
    NativeADCamera* _camera = nullptr;

    void Awake() override;
    void Start() override;

  private:
    // Places the canvas over the current screen and returns its scale factor.
    float PlaceCanvas();
    // Logs the position warning when the slot point is off the screen.
    void CheckPosition(engine::Vector2 point);

    NativeADCamera* canvasCamera_ = nullptr;
    inline static frameworks::ObjectSlot<NativeADSizeCalc> instance;
};

}  // namespace KozuGames::ad

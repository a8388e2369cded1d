/*
 * Checks how an ad slot laid out on a canvas becomes whole-pixel sizes and offsets on the device
 * screen. The shared layer picks its scaling rule when it is created, so MakeFor sets the screen
 * size before the first access. Later size changes alter the scale but not that rule. The screen
 * size is global, which is why the fixture puts it back.
 */
#include "Frameworks/KozuGames/ad/NativeADSizeCalc.h"

#include <gtest/gtest.h>

#include "../../BridgeFixture.h"
#include "Engine/Core/Screen.h"

namespace KozuGames::ad {
namespace {

class NativeADSizeCalcTest : public frameworks::testing::BridgeFixture {
  protected:
    ~NativeADSizeCalcTest() override { engine::Screen::SetSize(1080, 1920); }
    // The slot layer made for a screen of this size (the scaler is chosen at creation).
    NativeADSizeCalc* MakeFor(int width, int height) {
        engine::Screen::SetSize(width, height);
        NativeADSizeCalc* calc = NativeADSizeCalc::Instance();
        EXPECT_NE(calc, nullptr);
        return calc;
    }
};

TEST_F(NativeADSizeCalcTest, APhoneScreenMatchesTheWidth) {
    NativeADSizeCalc* calc = MakeFor(1080, 1920);
    ASSERT_NE(calc->canvasScaler, nullptr);
    ASSERT_NE(calc->_canvas, nullptr);
    EXPECT_EQ(calc->canvasScaler->matchWidthOrHeight, 0.0f);
    EXPECT_FLOAT_EQ(calc->ScaleFactor(), 1.0f);
    EXPECT_EQ(calc->GetScreenPos(), (engine::Vector2{540, 540}));
    EXPECT_EQ(calc->GetNaiveWidth(), 900);
    EXPECT_EQ(calc->GetNativeHeight(), 750);
    // Screen width less the slot's centre less half its width: 1080 - 540 - 450. The top follows
    // the same pattern with 1920 - 540 - 375.
    EXPECT_EQ(calc->GetNativeLeft(), 90);
    EXPECT_EQ(calc->GetNativeTop(), 1005);
    EXPECT_EQ(calc->GetNativeLeft(900), 90);
    EXPECT_EQ(calc->GetNativeTop(750.0f), 1005);
    EXPECT_EQ(calc->GetNaiveWidth(300.5f), 300);
    engine::Screen::SetSize(1081, 1920);
    EXPECT_EQ(calc->GetNativeLeft(900), 90) << "whole-number halving";
    EXPECT_EQ(NativeADSizeCalc::Instance(), calc) << "one shared layer";
    EXPECT_TRUE(calc->gameObject()->persistent());
}

TEST_F(NativeADSizeCalcTest, AWideScreenMatchesTheHeight) {
    NativeADSizeCalc* calc = MakeFor(1080, 1440);  // 1.33
    // A height-to-width ratio of 1.33 matches the height, while the 1.78 of a 1080 by 1920 screen
    // matches the width.
    EXPECT_EQ(calc->canvasScaler->matchWidthOrHeight, 1.0f);
    // The reference height is 1920, and 1440 / 1920 is 0.75.
    EXPECT_FLOAT_EQ(calc->ScaleFactor(), 0.75f);
    EXPECT_EQ(calc->GetNaiveWidth(), 675);
    // 750 * 0.75 is 562.5, and the fraction is cut off, not rounded.
    EXPECT_EQ(calc->GetNativeHeight(), 562);
    EXPECT_EQ(calc->GetScreenPos(), (engine::Vector2{540, 405}));
    EXPECT_EQ(calc->GetNativeLeft(), 203);  // 1080 - 540 - 337
    EXPECT_EQ(calc->GetNativeTop(), 754);   // 1440 - 405 - 281
    // A given height is scaled before it is halved: 100 becomes 75, and half of that is cut to 37.
    EXPECT_EQ(calc->GetNativeTop(100.0f), 1440 - 405 - 37);

    engine::Screen::SetSize(1200, 1600);  // a resize takes effect at once
    // Still matched by height; matching by width would give 1200 / 1080 instead.
    EXPECT_FLOAT_EQ(calc->ScaleFactor(), 1600.0f / 1920.0f);
}

TEST_F(NativeADSizeCalcTest, StartLogsTheOffsets) {
    MakeFor(1080, 1920);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "90:1005"));
}

TEST_F(NativeADSizeCalcTest, TheNativeCameraBecomesTheCanvasCameraUntilTheNextScene) {
    NativeADSizeCalc* calc = MakeFor(1080, 1920);
    EXPECT_EQ(calc->canvasCamera(), NativeADCamera::main());
    NativeADCamera camera;
    camera.position = {12, -30, -10};
    calc->SetNativeCamera(&camera);
    // The layer keeps the plain pointer, so the camera must outlive its use; OnSceneLoaded below
    // switches back to the main camera.
    EXPECT_EQ(calc->_camera, &camera);
    EXPECT_EQ(calc->canvasCamera(), &camera);
    EXPECT_EQ(calc->GetNativeTop(), 1005) << "an overlay canvas ignores the camera";
    calc->SetNativeCamera(nullptr);
    EXPECT_EQ(calc->canvasCamera(), &camera) << "no camera keeps the canvas camera";
    calc->OnSceneLoaded();
    EXPECT_EQ(calc->canvasCamera(), NativeADCamera::main());

    NativeADCamera moved;
    moved.position = {100, 50, -10};
    moved.pixelsPerUnit = 2;
    EXPECT_EQ(moved.WorldToScreenPoint({100, 50, 0}), (engine::Vector2{540, 960}));
    // Ten units from the camera at 2 pixels each is 20 pixels from the screen centre of 540, 960.
    EXPECT_EQ(moved.WorldToScreenPoint({110, 40, 0}), (engine::Vector2{560, 940}));
}

TEST_F(NativeADSizeCalcTest, ASlotOffTheScreenStillMeasuresAndWarns) {
    NativeADSizeCalc* calc = MakeFor(1080, 1920);
    calc->adRect->set_anchoredPosition({2000, 0});
    log.Clear();
    // The centre lies at 540 + 2000 = 2540, so the offset is -1910; it is returned as it is, along
    // with the logged error.
    EXPECT_EQ(calc->GetNativeLeft(), 1080 - 2540 - 450);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, NativeADSizeCalc::kPositionWarning));
    log.Clear();
    calc->adRect->set_anchoredPosition({0, 0});
    // With no offset the slot sits at the screen centre, hence 960 and no message.
    EXPECT_EQ(calc->GetNativeTop(), 1920 - 960 - 375);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, NativeADSizeCalc::kPositionWarning));
}

TEST_F(NativeADSizeCalcTest, AResourceWithoutTheComponentGivesNoInstance) {
    engine::Resources::RegisterTemplate(
        NativeADSizeCalc::kResourceName,
        [](engine::GameObject* parent) { return engine::GameObject::Create("Empty", parent); });
    EXPECT_EQ(NativeADSizeCalc::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NativeADSizeCalc"));
}

}  // namespace
}  // namespace KozuGames::ad

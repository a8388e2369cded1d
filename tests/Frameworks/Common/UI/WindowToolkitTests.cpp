/*
 * Builds a window with the toolkit on top of an ordinary button and checks which of them receives
 * each tap. While the window is active its own button answers and its mask absorbs taps elsewhere.
 * Once it is inactive, the same tap reaches the button below.
 */
#include <gtest/gtest.h>

#include "../../../Engine/UI/UITestSupport.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/Common/UI/WindowLayout.h"

namespace frameworks::ui {
namespace {

using engine::Color;
using engine::GameObject;

class WindowToolkitTest : public engine::UIFixture {};

// This binary links the framework layer only: a window of another layer is built from the
// toolkit with the engine's own button, and behaves as the puzzle's windows do.
TEST_F(WindowToolkitTest, AWindowTakesTapsOnItsButtonsAndItsMaskSwallowsTheRest) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* under = UiFactory::AddButton<engine::Button>(canvas, "Under", "", {0, 600}, {400, 200},
                                                       Color::white());
    ASSERT_NE(under->gameObject()->GetComponent<engine::UI::Image>()->sprite(), nullptr);
    int underClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });

    WindowArt::RegisterSprites();
    WindowLayout layout(canvas, "SomeWindow");
    WindowArt::CardWithTitle(layout.content, {0, 0}, {880, 900}, "Title");
    auto* ok =
        layout
            .ButtonFace("Ok", WindowArt::ButtonGreen, "OK", {0, -300}, {600, 160}, WindowArt::Play)
            ->AddComponent<engine::Button>();
    int okClicks = 0;
    ok->onClick.AddListener([&] { ++okClicks; });
    GameObject* window = layout.Finish();
    // Finish() hands the window back inactive, so showing it is a separate step for the caller.
    EXPECT_FALSE(window->activeSelf());
    ASSERT_NE(ok->gameObject()->Find("Icon"), nullptr);
    ASSERT_NE(ok->gameObject()->Find("Text"), nullptr);

    window->SetActive(true);
    Click({540, 960 - 300});
    // Canvas offsets become screen points by adding the centre (540, 960), so the button at (0,
    // 600) is tapped at (540, 1560). That lies beyond the card's half height of 450, so the tap
    // meets the mask and not the card.
    Click({540, 960 + 600});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(underClicks, 0);

    window->SetActive(false);
    Click({540, 960 + 600});
    EXPECT_EQ(underClicks, 1);
}

}  // namespace
}  // namespace frameworks::ui

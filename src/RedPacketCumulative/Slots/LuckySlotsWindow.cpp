/*
 * Shows a slot result that is already decided: the reels are told which symbol to stop on, and
 * chance plays no part in the prize. On load, the ledger's result icon is turned into a type and
 * an amount, RandomTarget turns those into one symbol index per reel, and each reel reports back
 * to the controls' TurnOver. Register has to run before the window is opened, as it supplies the
 * pictures that Build loads and the template itself.
 */
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/UIPanelLayout.h"
#include "RedPacketCumulative/Localization/ArabicManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindowCtrl.h"
#include "RedPacketCumulative/Slots/ScrollToDraw.h"

namespace RedPacketCumulative {

using frameworks::ui::WindowArt;

void LuckySlotsWindow::OnLoadSuccess() {
    ctrl = dynamic_cast<LuckySlotsWindowCtrl*>(CtrlBase());
    if (ctrl) {
        // The callbacks are in place before RandomTarget sets the reels up, so no stop can go
        // uncounted.
        for (ScrollToDraw* reel : ctrl->scrolls)
            reel->DrawFun([c = ctrl] { c->TurnOver(); });
        const int icon = RedEnvelopeManager::Instance()->tempGcSlots.resultIconId;
        // Icon 2 becomes type 2, amount 0; icon 3 becomes type 1, amount 1; any other icon becomes
        // type 1, amount 0. Both amounts ask for three equal symbols, so icon 2 gives 1, 1, 1 and
        // icon 3 gives 0, 0, 0.
        RandomTarget(icon == 2 ? 2 : 1, icon == 3 ? 1 : 0);
    }
    WindowBase::OnLoadSuccess();
    if (ctrl && ctrl->rect && ArabicManager::IsArabic())
        ArabicManager::flipFamily(ctrl->rect->transform());
}

void LuckySlotsWindow::RandomTarget(int type, int amount) {
    const int s = type == 1 ? 0 : 1;
    std::vector<int> list =
        (amount == 0 || amount == 1) ? std::vector<int>{s, s, s} : std::vector<int>{0, 1, 2};
    // Matters for the mixed list alone; three equal values look the same in any order.
    RandomArray(list);
    // Bounded by both sizes, because BindControls leaves out a reel it cannot find.
    for (size_t i = 0; i < ctrl->scrolls.size() && i < list.size(); ++i)
        ctrl->scrolls[i]->Initialize(list[i]);
}

// Shuffles in place by swapping each position in turn with a drawn one. This relies on the integer
// Range leaving out its upper end, so that the index stays below n.
void LuckySlotsWindow::RandomArray(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
        std::swap(list[static_cast<size_t>(i)],
                  list[static_cast<size_t>(engine::Random::Range(0, n))]);
}

void LuckySlotsWindow::Register() {
    // A green banknote for cash, a melon slice (red with its green rind) for melon.
    engine::Resources::RegisterSprite(kCash, 180, 120, [] {
        return engine::Painter::RoundedBox(
            180, 120,
            {engine::Color(0.55f, 0.9f, 0.45f), engine::Color(0.14f, 0.58f, 0.24f), 22, 7,
             engine::Color(0.93f, 1.0f, 0.85f, 1), 0});
    });
    engine::Resources::RegisterSprite(kMelon, 180, 180, [] {
        return engine::Painter::Disc(180, engine::Color(1.0f, 0.25f, 0.3f),
                                     engine::Color(0.1f, 0.55f, 0.2f));
    });
    engine::Resources::RegisterTemplate(std::string("UI/") + kName, &LuckySlotsWindow::Build);
    kozu::uiframework::GameUIManager::RegisterWindowClass<LuckySlotsWindow>();
}

engine::GameObject* LuckySlotsWindow::Build(engine::GameObject* parent) {
    kozu::uiframework::UIPanelLayout layout(parent, kName);
    engine::GameObject* card = WindowArt::CardWithTitle(layout.content, {0, 0}, {1000, 1000},
                                                        ScratchLook::Text("幸运老虎机"));
    engine::GameObject* reels = WindowArt::Node(card, "Reels", {0, -50}, {900, 700});
    const auto cash = engine::Resources::LoadSprite(kCash);
    const auto melon = engine::Resources::LoadSprite(kMelon);
    // The frames first: they then belong to the part of the picture that stays the same
    // while the symbols move, which the renderer keeps instead of drawing again.
    for (int r = 0; r < 3; ++r) {
        // The centres are at x -290, 0 and 290, so frames 270 wide leave gaps of 20. The reels
        // below are 250 wide and show 10 units of frame on either side.
        WindowArt::ImageNode(reels, "Frame" + std::to_string(r), "Shape/Box",
                             {(static_cast<float>(r) - 1) * 290, 0}, {270, 700},
                             engine::Color(0.97f, 0.93f, 0.84f, 1));
    }
    for (int r = 0; r < 3; ++r) {
        const float x = (static_cast<float>(r) - 1) * 290;
        // LuckySlotsWindowCtrl::BindControls looks up Reel0 to Reel2 by this path, so names and
        // count must agree with it.
        engine::GameObject* window =
            WindowArt::Node(reels, "Reel" + std::to_string(r), {x, 0}, {250, 680});
        // Cuts off symbols as they move past the reel's 250 x 680 opening.
        window->AddComponent<engine::RectMask2D>();
        auto* reel = window->AddComponent<ScrollToDraw>();
        // The order is fixed by RandomTarget, whose index 0 means cash and 1 means melon.
        reel->sprites = {cash, melon};
        for (int i = 0; i < 4; ++i) {
            engine::UI::Image* image =
                WindowArt::ImageNode(window, "Symbol" + std::to_string(i), "", {0, 0}, {180, 180});
            image->raycastTarget = false;
            reel->imgArr.push_back(image);
        }
    }
    // The line the result shows on.
    WindowArt::ImageNode(reels, "PayLine", "Shape/Pill", {0, 0}, {900, 12},
                         engine::Color(1, 0.4f, 0.3f, 0.8f))
        ->raycastTarget = false;
    auto* ctrl = layout.root->AddComponent<LuckySlotsWindowCtrl>();
    ctrl->m_UseMask = true;
    ctrl->WindowPriority = kozu::uiframework::EWindowPriority::UILayer30;
    ctrl->rect = layout.content;
    return layout.root;
}

}  // namespace RedPacketCumulative

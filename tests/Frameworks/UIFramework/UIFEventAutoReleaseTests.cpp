/*
 * Checks that a component's event subscriptions end together with the component. The sample
 * controller hands every Subscribe handle to AutoRelease, and destroying its object releases them,
 * which takes the callbacks out of the events. A second test uses handles that only log their
 * release, to show the order and that releasing does not empty the list.
 */
#include "Frameworks/UIFramework/UIFEventAutoRelease.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Engine/Core/SceneFixture.h"
#include "Frameworks/UIFramework/FEvent.h"

namespace kozu::uiframework {
namespace {

struct Events {
    FEvent<int> coins;
    FEvent<bool> toggled;
};

class CoinPaneCtrl : public UIFEventAutoRelease {
  public:
    void Listen(Events& events) {
        AutoRelease(events.coins.Subscribe({this, &CoinPaneCtrl::OnCoins}));
        // A lambda has no object and method to be matched by, so its handle is what lets the base
        // class remove it.
        AutoRelease(events.coins.Subscribe([this](int n) { lambdaCoins += n; }));
        AutoRelease(events.toggled.Subscribe({this, &CoinPaneCtrl::OnToggled}));
    }
    void OnCoins(int n) { coins += n; }
    void OnToggled(bool on) { toggles += on ? 1 : 0; }
    size_t kept() const { return releaseIDList.size(); }

    int coins = 0, lambdaCoins = 0, toggles = 0;
};

class AutoReleaseTest : public engine::SceneFixture {};

TEST_F(AutoReleaseTest, DestroyedControllerHearsNothingMore) {
    Events events;
    int bystander = 0;
    events.coins.AddEventHandler([&bystander](int n) { bystander += n; });
    auto* ctrl = engine::GameObject::Create("CoinPane")->AddComponent<CoinPaneCtrl>();
    ctrl->Listen(events);
    events.coins.BroadCastEvent(5);
    events.toggled.BroadCastEvent(true);
    EXPECT_EQ(ctrl->coins, 5);
    EXPECT_EQ(ctrl->lambdaCoins, 5);
    EXPECT_EQ(ctrl->toggles, 1);

    engine::GameObject::Destroy(ctrl->gameObject());
    Frames(1);
    // Three listeners were on `coins`: the bystander, the method and the lambda. Only the
    // bystander may remain.
    EXPECT_EQ(events.coins.ListenerCount(), 1u);
    EXPECT_EQ(events.toggled.ListenerCount(), 0u);
    events.coins.BroadCastEvent(7);  // the lambda held `this`: it must be gone, not skipped
    events.toggled.BroadCastEvent(true);
    // 5 from the first broadcast plus 7 from the second, so a listener the controller does not own
    // is unaffected.
    EXPECT_EQ(bystander, 12);
}

class OrderedRelease : public IRelease {
  public:
    // Keeps a reference to the log, so the vector has to outlive every handle.
    OrderedRelease(std::vector<int>& log, int id) : log_(log), id_(id) {}
    void Release() override { log_.push_back(id_); }

  private:
    std::vector<int>& log_;
    int id_;
};

TEST_F(AutoReleaseTest, ReleasesInTheOrderKeptAndKeepsTheList) {
    std::vector<int> log;
    auto* ctrl = engine::GameObject::Create("c")->AddComponent<CoinPaneCtrl>();
    // The ids are neither ascending nor symmetric, so a sorted or reversed release would show up
    // in the log.
    for (int id : {3, 1, 2})
        ctrl->AutoRelease(std::make_shared<OrderedRelease>(log, id));
    // A null handle is not kept: the list still counts three below.
    ctrl->AutoRelease(nullptr);
    ctrl->RemoveAllListener();
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ctrl->kept(), 3u);
    engine::GameObject::DestroyImmediate(ctrl->gameObject());  // releases the kept list again
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2, 3, 1, 2}));
}

}  // namespace
}  // namespace kozu::uiframework

/*
 * Tests KZEvent objects, whose handlers are added and removed by value, and the static events of
 * KZEventBox and KozuBroadcastEvent, which outlive a test. Handlers run inside BroadCastEvent, so
 * results can be checked as soon as it returns. The listeners capture local variables by
 * reference, so a test must take them off the static events before it ends.
 */
#include "Frameworks/KozuGames/event/KZEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/event/KZEventBox.h"
#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"

namespace {

struct Pane {
    void OnPair(int a, std::string b) { seen.push_back(std::to_string(a) + b); }
    std::vector<std::string> seen;
};

TEST(KZEventTest, SameRulesAsTheFrameworkEvents) {
    KZEvent<int, std::string> event;
    event.BroadCastEvent(0, "nobody");  // no listeners: nothing happens
    Pane pane;
    event.AddEventHandler({&pane, &Pane::OnPair});
    // Adding the same handler twice is allowed and gives two calls per broadcast. One removal
    // takes both away, as the second broadcast below shows.
    event.AddEventHandler({&pane, &Pane::OnPair});
    std::vector<std::string> lambdaSeen;
    // Kept under a name because the same handler has to be passed to RemoveEventHandler later. It
    // is added last, so both Pane calls are done before it removes them.
    const KZEventRegister<int, std::string>::Handler tail([&](int a, std::string b) {
        lambdaSeen.push_back(b + std::to_string(a));
        event.RemoveEventHandler({&pane, &Pane::OnPair});  // applies from the next one
    });
    event.AddEventHandler(tail);
    event.BroadCastEvent(1, "x");
    EXPECT_EQ(pane.seen, (std::vector<std::string>{"1x", "1x"}));
    EXPECT_EQ(lambdaSeen, std::vector<std::string>{"x1"});

    // tail is still registered and asks for the removal again, which now finds nothing to remove.
    event.BroadCastEvent(2, "y");
    EXPECT_EQ(pane.seen.size(), 2u);
    event.RemoveEventHandler(tail);
    EXPECT_EQ(event.ListenerCount(), 0u);

    KZEvent<> failing;
    // An exception from a handler passes through BroadCastEvent to the caller.
    failing.AddEventHandler([] { throw std::logic_error("boom"); });
    EXPECT_THROW(failing.BroadCastEvent(), std::logic_error);
}

TEST(KZEventTest, HuoShanPurchaseEventCarriesTheValueMap) {
    std::map<std::string, std::any> got;
    const KZEventRegister<std::map<std::string, std::any>>::Handler listener(
        [&got](std::map<std::string, std::any> values) { got = std::move(values); });
    KZEventBox::HuoShanPurchaseEvent.AddEventHandler(listener);
    // any_cast needs the exact stored type: a bare literal would be stored as const char*, hence
    // the std::string, and 0.25f has to be read back as float, not double.
    KZEventBox::HuoShanPurchaseEvent.BroadCastEvent(
        {{"monetization", std::string("csj")}, {"pid", std::string("945")}, {"price", 0.25f}});
    KZEventBox::HuoShanPurchaseEvent.RemoveEventHandler(listener);
    EXPECT_EQ(std::any_cast<std::string>(got.at("monetization")), "csj");
    EXPECT_EQ(std::any_cast<std::string>(got.at("pid")), "945");
    EXPECT_FLOAT_EQ(std::any_cast<float>(got.at("price")), 0.25f);
}

TEST(KozuBroadcastEventTest, NamesAndAppWideEvents) {
    using KozuGames::KozuBroadcastEvent;
    // A constant's value is not always its name: EVENT_10RV holds 10rv.
    const std::vector<std::pair<std::string, std::string>> names = {
        {KozuBroadcastEvent::EVENT_RETENTION_1_DAY, "EVENT_RETENTION_1_DAY"},
        {KozuBroadcastEvent::EVENT_RETENTION_3_DAY, "EVENT_RETENTION_3_DAY"},
        {KozuBroadcastEvent::EVENT_RETENTION_7_DAY, "EVENT_RETENTION_7_DAY"},
        {KozuBroadcastEvent::EVENT_AD_VIEW, "EVENT_AD_VIEW"},
        {KozuBroadcastEvent::EVENT_AD_CLICK, "EVENT_AD_CLICK"},
        {KozuBroadcastEvent::EVENT_KEY_INAPP_ACTION, "EVENT_KEY_INAPP_ACTION"},
        {KozuBroadcastEvent::EVENT_PURCHASE, "EVENT_PURCHASE"},
        {KozuBroadcastEvent::EVENT_10RV, "10rv"},
        {KozuBroadcastEvent::EVENT_30RV, "30rv"},
        {KozuBroadcastEvent::EVENT_40RV, "40rv"},
        {KozuBroadcastEvent::ADJUST_REWARD_COUNT, "ADJUST_REWARD_COUNT"},
        {KozuBroadcastEvent::ADJUST_FIRST_LOGIN, "ADJUST_FIRST_LOGIN"},
    };
    for (const auto& [value, expected] : names)
        EXPECT_EQ(value, expected);

    std::vector<std::string> heard;
    auto login = KozuBroadcastEvent::KZLoginEvent.Subscribe([&] { heard.push_back("login"); });
    auto shown = KozuBroadcastEvent::KZShowRewardEvent.Subscribe([&] { heard.push_back("shown"); });
    KozuBroadcastEvent::KZLoginEvent.BroadCastEvent();
    KozuBroadcastEvent::KZShowRewardEvent.BroadCastEvent();
    // Nobody listens to this one here, so it adds nothing to heard.
    KozuBroadcastEvent::KZClickRewardEvent.BroadCastEvent();
    // A released subscription gets no more calls, so the second login broadcast leaves heard at
    // two entries.
    login->Release();
    shown->Release();
    KozuBroadcastEvent::KZLoginEvent.BroadCastEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"login", "shown"}));
}

}  // namespace

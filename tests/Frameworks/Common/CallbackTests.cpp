/*
 * Exercises the equality, calling and lifetime rules of Callback and of the MulticastDelegate that
 * holds callbacks. Member and free-function callbacks compare by what they point at, while a
 * wrapped lambda compares by the wrapping it was copied from. The delegate relies on that equality
 * to remove entries, and it has to go on working after a target component is destroyed.
 */
#include "Frameworks/Common/Callback.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/Common/MulticastDelegate.h"

namespace frameworks {
namespace {

struct Counter {
    void Add(int n) { total += n; }
    void Sub(int n) { total -= n; }
    void Peek(int n) const { lastPeek = n; }
    int total = 0;
    // Mutable so that the const method Peek can leave a trace for the test to read.
    mutable int lastPeek = 0;
};

int g_freeTotal = 0;
void FreeAdd(int n) {
    g_freeTotal += n;
}
void FreeSub(int n) {
    g_freeTotal -= n;
}

TEST(CallbackTest, IdentityFollowsHowTheCallbackWasBuilt) {
    Counter a, b;
    auto lambda = [&a](int n) { a.Add(n); };
    const Callback<int> fromLambda(lambda);
    // A copy shares the identity of its source, whereas wrapping the same lambda a second time
    // creates a new identity.
    const Callback<int> copyOfLambda = fromLambda;
    struct Case {
        const char* what;
        Callback<int> left, right;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same object and method, built twice", {&a, &Counter::Add}, {&a, &Counter::Add}, true},
        {"other object", {&a, &Counter::Add}, {&b, &Counter::Add}, false},
        {"other method", {&a, &Counter::Add}, {&a, &Counter::Sub}, false},
        {"const method", {&a, &Counter::Peek}, {&a, &Counter::Peek}, true},
        {"same function", {&FreeAdd}, {&FreeAdd}, true},
        {"other function", {&FreeAdd}, {&FreeSub}, false},
        {"copy of a lambda callback", fromLambda, copyOfLambda, true},
        {"same lambda wrapped twice", Callback<int>(lambda), Callback<int>(lambda), false},
        {"lambda vs member", fromLambda, {&a, &Counter::Add}, false},
        {"two empties", {}, {}, true},
        {"empty vs function", {}, {&FreeAdd}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST(CallbackTest, CallsReachTheirTarget) {
    Counter counter;
    // The total is a global that outlives a test, so it is cleared before use.
    g_freeTotal = 0;
    Callback<int>(&counter, &Counter::Add)(5);
    Callback<int>(&counter, &Counter::Peek)(7);
    Callback<int>{&FreeAdd}(3);
    // Runs after Add(5), giving 5 * 2 = 10; Peek and FreeAdd leave this total alone.
    Callback<int>([&counter](int n) { counter.total *= n; })(2);
    Callback<int>()(1);  // empty: nothing
    EXPECT_EQ(counter.total, 10);
    EXPECT_EQ(counter.lastPeek, 7);
    EXPECT_EQ(g_freeTotal, 3);
}

class Listener : public engine::MonoBehaviour {
  public:
    void OnValue(int n) { received.push_back(n); }
    std::vector<int> received;
};

class CallbackLifetimeTest : public engine::SceneFixture {};

TEST_F(CallbackLifetimeTest, DestroyedComponentTargetIsSkipped) {
    auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
    MulticastDelegate list;
    int others = 0;
    // Built while the component is alive and kept aside, so it can serve as the removal key after
    // the component is gone.
    const Callback<int> onValue(listener, &Listener::OnValue);
    list.Add(Callback<int>(listener, &Listener::OnValue));
    list.Add(Callback<int>([&others](int) { ++others; }));
    list.Invoke<int>(1);
    EXPECT_EQ(listener->received, std::vector<int>{1});

    engine::GameObject::Destroy(listener->gameObject());
    Frames(1);  // the component's memory is gone now
    list.Invoke<int>(2);
    // The lambda ran in both rounds, so a dead target does not stop the callbacks behind it.
    EXPECT_EQ(others, 2);
    // Still removable by identity: comparing never touches the dead target.
    list.RemoveAll(onValue);
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace frameworks

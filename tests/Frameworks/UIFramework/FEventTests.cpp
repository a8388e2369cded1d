/*
 * Exercises FEvent, an ordered list of callbacks, and above all the callback identity that decides
 * what a removal takes out. Handlers enter through AddEventHandler or through Subscribe, which
 * also returns a handle whose Release removes the callback. Further tests change the list or throw
 * in the middle of a broadcast, and release a handle after its event has been destroyed.
 */
#include "Frameworks/UIFramework/FEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kozu::uiframework {
namespace {

// A listener sees the register: it can subscribe but not broadcast.
template <class E>
concept CanBroadcast = requires(E& event) {
    // The concept asks only whether this call compiles, so the checks below fail the build and not
    // a test run.
    event.BroadCastEvent(1);
};
static_assert(!CanBroadcast<FEventRegister<int>>);
// Guards the assertion above: a concept that was false for every type would satisfy that one too.
static_assert(CanBroadcast<FEvent<int>>);

// Writes the method's letter and its argument into one list, so OnA(1) gives "A1" and a single
// comparison covers who was called, in which order and with what.
struct Recorder {
    void OnA(int n) { calls.push_back("A" + std::to_string(n)); }
    void OnB(int n) { calls.push_back("B" + std::to_string(n)); }
    std::vector<std::string> calls;
};

TEST(FEventTest, BroadcastCallsInOrderWithTheArguments) {
    FEvent<int, float, std::string, bool> wide;
    std::string seen;
    wide.AddEventHandler([&seen](int i, float f, std::string s, bool b) {
        // std::to_string(1.5f) gives "1.500000"; the first three characters leave "1.5".
        seen = std::to_string(i) + "/" + std::to_string(f).substr(0, 3) + "/" + s + "/" +
               (b ? "yes" : "no");
    });
    wide.BroadCastEvent(2, 1.5f, "x", true);
    EXPECT_EQ(seen, "2/1.5/x/yes");

    FEvent<> none;
    std::vector<int> order;
    // Each handler captures `i` by value and so keeps its own number; a reference would dangle
    // once the loop is over.
    for (int i = 0; i < 3; ++i)
        none.AddEventHandler([&order, i] { order.push_back(i); });
    none.BroadCastEvent();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(FEventTest, AddTwiceRunsTwiceAndOneRemoveTakesBoth) {
    FEvent<int> event;
    Recorder r;
    event.AddEventHandler({&r, &Recorder::OnA});
    event.AddEventHandler({&r, &Recorder::OnB});
    event.AddEventHandler({&r, &Recorder::OnA});
    event.BroadCastEvent(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A1", "B1", "A1"}));

    // A separately built callback of the same object and method is the same callback.
    event.RemoveEventHandler(Callback<int>(&r, &Recorder::OnA));
    r.calls.clear();
    event.BroadCastEvent(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B2"}));
}

TEST(FEventTest, RemovingUnknownCallbacksAndEmptyBroadcastsChangeNothing) {
    FEvent<int> event;
    event.BroadCastEvent(1);  // no listeners: nothing happens
    Recorder r, other;
    event.AddEventHandler({&r, &Recorder::OnA});
    // Identity is object plus method. This removal matches only the method and the next only the
    // object, so neither may take the listener out.
    event.RemoveEventHandler({&other, &Recorder::OnA});
    event.RemoveEventHandler({&r, &Recorder::OnB});
    event.RemoveEventHandler([](int) {});
    event.BroadCastEvent(3);
    EXPECT_EQ(r.calls, std::vector<std::string>{"A3"});
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(FEventTest, LambdaIsRemovedByItsValueOrHandleOnly) {
    FEvent<int> event;
    int hits = 0;
    auto body = [&hits](int n) { hits += n; };
    const Callback<int> kept(body);
    event.AddEventHandler(kept);
    event.RemoveEventHandler(body);  // a new wrapping: another identity
    event.BroadCastEvent(1);
    EXPECT_EQ(hits, 1);
    event.RemoveEventHandler(kept);
    event.BroadCastEvent(1);
    EXPECT_EQ(hits, 1);

    // Subscribe wraps `body` itself, so the test holds no callback equal to the stored one and the
    // handle is its way to remove it.
    auto handle = event.Subscribe(body);
    event.BroadCastEvent(10);
    handle->Release();
    event.BroadCastEvent(10);
    // 1 from the first broadcast plus 10 from the one before Release; the last 10 must not arrive.
    EXPECT_EQ(hits, 11);
}

TEST(FEventTest, ChangesDuringBroadcastApplyFromTheNextOne) {
    FEvent<> event;
    std::vector<std::string> calls;
    const Callback<> late([&calls] { calls.push_back("late"); });
    const Callback<> second([&calls] { calls.push_back("second"); });
    // Removes and adds while the list is being walked. `second` still runs in this round and
    // `late` does not, because a broadcast calls the listeners that were there when it began. In
    // the next round the removal finds nothing and one more `late` is added.
    const Callback<> first([&] {
        calls.push_back("first");
        event.RemoveEventHandler(second);
        event.AddEventHandler(late);
    });
    event.AddEventHandler(first);
    event.AddEventHandler(second);
    event.BroadCastEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.BroadCastEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));  // the second "late" waits
}

TEST(FEventTest, ExceptionEndsTheBroadcastAndReachesTheBroadcaster) {
    FEvent<int> event;
    std::vector<int> calls;
    event.AddEventHandler([&calls](int n) { calls.push_back(n); });
    event.AddEventHandler([](int) { throw std::runtime_error("listener failed"); });
    event.AddEventHandler([&calls](int n) { calls.push_back(-n); });
    EXPECT_THROW(event.BroadCastEvent(4), std::runtime_error);
    // The first handler stored 4 and the second threw; the third would have stored -4 but is not
    // reached.
    EXPECT_EQ(calls, std::vector<int>{4});
    EXPECT_EQ(event.ListenerCount(), 3u);  // the list itself is untouched
}

TEST(FEventTest, HandleReleasesOnceAndNeverAfterItsEvent) {
    Recorder r;
    // Declared outside the block so that the handle lives longer than the event it came from.
    std::shared_ptr<IRelease> outlives;
    {
        FEvent<int> event;
        auto handle = event.Subscribe({&r, &Recorder::OnA});
        event.AddEventHandler({&r, &Recorder::OnA});
        handle->Release();  // removes both occurrences
        event.BroadCastEvent(1);
        EXPECT_TRUE(r.calls.empty());

        // Releasing again does nothing, even when the callback was added anew.
        event.AddEventHandler({&r, &Recorder::OnA});
        handle->Release();
        event.BroadCastEvent(2);
        EXPECT_EQ(r.calls, std::vector<std::string>{"A2"});

        // Already removed by RemoveEventHandler: releasing does nothing either.
        auto other = event.Subscribe({&r, &Recorder::OnB});
        event.RemoveEventHandler({&r, &Recorder::OnB});
        other->Release();
        // The one left is the OnA added after the first release.
        EXPECT_EQ(event.ListenerCount(), 1u);

        outlives = event.Subscribe({&r, &Recorder::OnB});
    }
    outlives->Release();  // its event is gone: a no-op, not a dangling call
}

}  // namespace
}  // namespace kozu::uiframework

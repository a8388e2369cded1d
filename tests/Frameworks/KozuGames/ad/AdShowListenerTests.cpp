/*
 * Checks that callbacks tied to a game object are skipped once that object is gone, and that an
 * event survives changes made while it runs. Callbacks are added under an owner, the event is
 * raised by calling it like a function, and the strings the callbacks leave behind prove who ran
 * and in what order. Owners are destroyed between two events and from inside a callback, and in
 * the last case the listener itself is dropped during its own event.
 */
#include "Frameworks/KozuGames/ad/AdShowListener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../../Engine/Core/SceneFixture.h"
#include "Engine/Core/GameObject.h"

namespace KozuGames::ad {
namespace {

using engine::GameObject;
using Calls = std::vector<std::string>;

class AdShowListenerTest : public engine::SceneFixture {
  protected:
    GameObject* window = GameObject::Create("Window");
    GameObject* other = GameObject::Create("Other");
    Calls calls;
};

TEST_F(AdShowListenerTest, CallbacksRunInOrderWhileTheirOwnersLive) {
    AdShowListener listener;
    auto record = [this](std::string name) {
        // Takes the name by value, because the callback is stored and runs long after record has
        // returned.
        return [this, name](const std::string& codeID, const std::optional<AdInfo>& info) {
            calls.push_back(name + " " + codeID + " " +
                            (info ? info->ad_source_id : std::string("none")));
        };
    };
    listener.onCloseListener.Add(*window, record("window 1"));
    listener.onCloseListener.Add(*other, record("other"));
    listener.onCloseListener.Add(*window, record("window 2"));
    listener.onClose("unit", AdInfo{1.5, 2.5, "net"});
    EXPECT_EQ(calls, (Calls{"window 1 unit net", "other unit net", "window 2 unit net"}));

    // The window goes while its ad plays: only the other owner hears the close.
    calls.clear();
    GameObject::Destroy(window);
    Frames(1);
    listener.onClose("unit");
    EXPECT_EQ(calls, (Calls{"other unit none"}));
}

TEST_F(AdShowListenerTest, AnOwnerDestroyedByAnEarlierCallbackMissesItsOwn) {
    AdShowListener listener;
    listener.onDissmissListener.Add(*other, [this](const std::string&) {
        calls.push_back("other");
        // Takes effect at once, in the middle of the event, so the window's callback is still
        // waiting for its turn when its owner disappears.
        GameObject::DestroyImmediate(window);
    });
    listener.onDissmissListener.Add(*window,
                                    [this](const std::string&) { calls.push_back("window"); });
    listener.onDissmiss("unit");
    EXPECT_EQ(calls, Calls{"other"});
}

TEST_F(AdShowListenerTest, ACallbackMayDropTheListenerThatHoldsIt) {
    // One video asking for the next replaces the listener the ad layer keeps.
    std::optional<AdShowListener> kept(std::in_place);
    const std::string tag(64, 'x');  // long enough to live on the heap inside the capture
    kept->onErrorListener.Add(*window, [&, tag](const std::string&, const std::string& message) {
        kept.reset();
        calls.push_back(message + " " + std::to_string(tag.size()));
    });
    kept->onErrorListener.Add(*other, [&](const std::string&, const std::string& message) {
        calls.push_back(message + " after");
    });
    // Taken before the event, since the first callback empties the optional. After the call this
    // reference dangles, so the checks ask kept instead.
    const AdShowListener& listener = *kept;
    listener.onError("unit", "no fill");
    EXPECT_FALSE(kept.has_value());
    EXPECT_EQ(calls, (Calls{"no fill 64", "no fill after"}));
}

}  // namespace
}  // namespace KozuGames::ad

/*
 * Fires a record's permanent action and then its one-shot actions in the order they were added,
 * through one helper shared by both moments.
 */
#include "Number/Base/EventMod.h"

namespace Number {

namespace {

void RunOnce(const EventMod::Action& permanent, std::vector<EventMod::Action>& oneShot) {
    std::vector<EventMod::Action> pending;
    // Emptying the list before the calls also keeps the loop below valid when an action adds
    // another.
    pending.swap(oneShot);
    if (permanent)
        permanent();
    for (const EventMod::Action& action : pending)
        action();
}

}  // namespace

void EventMod::Play() {
    RunOnce(onPlay, onPlayAddition);
}

void EventMod::DelayPlay() {
    RunOnce(delay, delayAddition);
}

void EventMod::AddOnPlayListener(Action action) {
    if (action)
        onPlayAddition.push_back(std::move(action));
}

void EventMod::AddDelayListener(Action action) {
    if (action)
        delayAddition.push_back(std::move(action));
}

}  // namespace Number

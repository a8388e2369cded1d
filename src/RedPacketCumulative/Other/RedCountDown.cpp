/*
 * Keeps one static timer whose check also restarts it when it grants a turn.
 */
#include "RedPacketCumulative/Other/RedCountDown.h"

#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"

namespace RedPacketCumulative {

void RedCountDown::Init(int timeInterval) {
    frameworks::HolderResets::Add(&Reset);
    // time_ is left alone, so a new configuration changes the interval without restarting the
    // wait.
    interval_ = timeInterval;
    init_ = true;
}

bool RedCountDown::CheckRed() {
    if (!init_)
        return false;
    // With interval 60 and a reset at 1000, 1060 is refused and 1061 granted.
    if (time_ != 0 && interval_ >= SecondsSinceStandard() - time_)
        return false;
    SetTime();
    return true;
}

void RedCountDown::SetTime() {
    time_ = SecondsSinceStandard();
}

void RedCountDown::Reset() {
    time_ = 0;
    interval_ = 0;
    init_ = false;
}

int RedCountDown::SecondsSinceStandard() {
    const int64_t now = KozuGames::Utils::GameUtils::CurrentTimeMillis() / 1000;
    return static_cast<int>(now - kStandardUnixSeconds);
}

}  // namespace RedPacketCumulative

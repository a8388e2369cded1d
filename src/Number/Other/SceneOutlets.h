// Connects the board's outgoing calls (BoardOutlets) to the puzzle's managers: windows
// through ViewManager, gold, game over, the rating prompt and the cash layer's progress
// through GameManager, sounds and vibration through AudioManager.
#pragma once

namespace Number {

void WireBoardOutlets();

}  // namespace Number

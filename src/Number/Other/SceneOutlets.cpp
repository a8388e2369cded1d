#include "Number/Other/SceneOutlets.h"

#include "Number/Game/BoardOutlets.h"

namespace Number {

void WireBoardOutlets() {
    // The board's own defaults already reach the scene's managers; a scene build starts
    // from them again, whatever an earlier run or tool installed.
    BoardOutlets::Current() = BoardOutlets::SceneDefaults();
}

}  // namespace Number

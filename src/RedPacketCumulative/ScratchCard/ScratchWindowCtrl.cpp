/*
 * Binds the list's controls by path, lays the doors out in two columns and passes each refresh on
 * to them. BindControls has to run before init, which makes no door without a parent.
 */
#include "RedPacketCumulative/ScratchCard/ScratchWindowCtrl.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Button.h"
#include "RedPacketCumulative/ScratchCard/ScratchDoor.h"
#include "RedPacketCumulative/ScratchCard/ScratchTimers.h"

namespace RedPacketCumulative {

void ScratchWindowCtrl::BindControls() {
    content = gameObject()->Find("Content/Card/Doors");
    if (engine::GameObject* close = gameObject()->Find("Content/Card/CloseBtn"))
        closeBtn = close->GetComponent<engine::Button>();
}

void ScratchWindowCtrl::init(int id) {
    if (!content)
        return;
    engine::GameObject* object = engine::Resources::Instantiate(scratchDoorPrb, content);
    if (!object)
        return;
    // One name per group, so a script reaches each door by its path.
    object->set_name(std::string(ScratchDoor::kTemplate) + std::to_string(id));
    auto* door = object->GetComponent<ScratchDoor>();
    const int index = id - 1;
    // Rounds up, so 5 groups take 3 rows. Beyond two rows the 1160 units are shared out: 3 rows
    // get about 387 each and the doors shrink to about 0.67.
    const int rows = (ScratchTimers::GroupCount() + 1) / 2;
    const float rowHeight = rows > 2 ? 1160.0f / static_cast<float>(rows) : 580.0f;
    const float scale = std::min(1.0f, rowHeight / 580.0f);
    object->transform()->set_localScale({scale, scale, 1});
    // Rows are centred on zero: with 5 groups, door 1 sits left at y 387, door 4 right at 0 and
    // door 5 left at -387.
    object->transform()->set_anchoredPosition(
        {(index % 2 == 0 ? -220.0f : 220.0f),
         (static_cast<float>(rows - 1) / 2 - static_cast<float>(index / 2)) * rowHeight});
    door->init(id);
    doors.push_back(door);
}

void ScratchWindowCtrl::refresh() {
    for (ScratchDoor* door : doors) {
        door->refreshTime();
        door->refreshCount();
    }
}

}  // namespace RedPacketCumulative

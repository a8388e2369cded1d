// The replace prop's target numbers: entry i shows id endId + i − 4 and is clickable
// unless it is the id being replaced. Choosing one replaces the tiles (GameMainContent).
#pragma once

#include <vector>

#include "Engine/Core/MonoBehaviour.h"

namespace Number {

class PropNumberItem;

class ItemList : public engine::MonoBehaviour {
  public:
    std::vector<PropNumberItem*> list;

    void Show(int currId, int endId);
    void Hide();
};

}  // namespace Number

/*
 * Offers replacement numbers near endId: for currId 8 and endId 10 the entries read 6, 7, 8 and
 * upward, with 8 locked.
 */
#include "Number/UI/Panel/ItemList.h"

#include "Engine/Core/GameObject.h"
#include "Number/Item/PropNumberItem.h"

namespace Number {

void ItemList::Show(int currId, int endId) {
    gameObject()->SetActive(true);
    for (size_t i = 0; i < list.size(); ++i) {
        const int id = endId + static_cast<int>(i) - 4;
        list[i]->SetType(id, id != currId);
    }
}

void ItemList::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace Number

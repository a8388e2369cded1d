/*
 * Switches pooled objects off and passes pool events to optional callbacks; on return, the object
 * is already hidden when its callback runs.
 */
#include "Number/Item/PoolItemBase.h"

namespace Number {

void PoolItemBase::Awake() {
    if (!rect)
        rect = transform();
}

void PoolItemBase::Init() {
    gameObject()->SetActive(false);
}

void PoolItemBase::EnPool() {
    gameObject()->SetActive(false);
    if (poolItemEvent.EnPool)
        poolItemEvent.EnPool();
}

void PoolItemBase::DePool() {
    if (poolItemEvent.DePool)
        poolItemEvent.DePool();
}

}  // namespace Number

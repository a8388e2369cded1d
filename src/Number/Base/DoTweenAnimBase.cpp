/*
 * Drives the shared sequence: Play needs it active, and Pause kills it before dropping the
 * reference, so a repeated Pause does nothing.
 */
#include "Number/Base/DoTweenAnimBase.h"

#include "Engine/Tween/Sequence.h"

namespace Number {

void DoTweenAnimBase::Play() {
    if (sq && sq->IsActive())
        sq->Play();
}

void DoTweenAnimBase::Pause() {
    if (!sq)
        return;
    if (sq->IsActive()) {
        sq->Pause();
        sq->Kill();
    }
    sq.reset();
}

}  // namespace Number

/*
 * Ties routines to their component by passing it as the owner to the scene's RoutineRunner, which
 * starts and stops them.
 */
#include "Engine/Core/MonoBehaviour.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Engine/Routines/RoutineRunner.h"

namespace engine {

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    if (!IsAlive() || !gameObject()->activeInHierarchy()) {
        // Unity refuses as well: an inactive object cannot run routines.
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + name() +
                          "' is inactive!");
        // StopCoroutine accepts this null handle, so callers may store it unchecked.
        return nullptr;
    }
    return gameObject()->scene()->routines().Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    // The runner comes from the handle, not from this component's current scene.
    if (routine)
        routine->runner->Stop(routine);
}

void MonoBehaviour::StopAllCoroutines() {
    if (gameObject())
        gameObject()->scene()->routines().StopAll(this);
}

}  // namespace engine

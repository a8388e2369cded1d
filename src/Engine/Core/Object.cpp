/*
 * Hands out ids from one rising counter and clears the shared liveness flag on destruction.
 */
#include "Engine/Core/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *alive_ = false;
}

}  // namespace engine

// A routine waits for a request with `co_await WaitForRequest(operation);`.
#pragma once

#include <memory>

#include "Engine/Net/HttpOperation.h"
#include "Engine/Routines/Routine.h"

namespace engine {

inline WaitUntil WaitForRequest(std::shared_ptr<HttpOperation> operation) {
    return WaitUntil(
        [operation = std::move(operation)] { return !operation || operation->isDone(); });
}

}  // namespace engine

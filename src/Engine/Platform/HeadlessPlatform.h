// No display at all: SDL's software renderer draws into a memory surface of a fixed size,
// and the only input is what automation injects. Needs no X server or video driver.
#pragma once

#include <memory>

#include "Engine/Platform/SdlPlatformBase.h"

namespace engine {

class HeadlessPlatform : public SdlPlatformBase {
  public:
    // Null (with an error logged) for a bad size.
    static std::unique_ptr<HeadlessPlatform> Create(const PlatformOptions& options);
    ~HeadlessPlatform() override;

    void PollEvents(std::vector<InputEvent>& events) override { TakeInjected(events); }
    bool headless() const override { return true; }

  private:
    HeadlessPlatform() = default;
};

}  // namespace engine

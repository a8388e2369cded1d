// The pointing hand over the spin button: two pictures (open, pressing) that alternate
// four times in 0.4 s, then rest 0.3 s, for as long as it is shown.
#pragma once

#include <memory>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Sequence;
}

namespace RedPacketCumulative {

class HandAnim : public engine::MonoBehaviour {
  public:
    engine::GameObject* hand1 = nullptr;  // open
    engine::GameObject* hand2 = nullptr;  // pressing

    void Show();
    void Hide();
    void Press(bool press);
    bool Playing() const;

    void OnDestroy() override;

  private:
    std::shared_ptr<engine::Sequence> sq;
};

}  // namespace RedPacketCumulative

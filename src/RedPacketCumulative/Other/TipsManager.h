// The cash layer's tip box: one short message at a time ("网络失败" when a request
// fails), faded in, held a second and faded out; a tip asked for while another shows is
// dropped. A second box congratulates (never blocked). The box is a node tree of the
// game screen (Build); the first copy to awake is the instance.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Color.h"
#include "RedPacketCumulative/Other/SimpleMonoSingleton.h"

namespace engine {
class GameObject;
class Sequence;
class Text;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class TipsManager : public SimpleMonoSingleton<TipsManager> {
  public:
    engine::Color _DefaultColor = engine::Color::white();
    engine::Text* _tips = nullptr;
    engine::UI::Image* _tipsFather = nullptr;  // the tip box
    engine::Text* _congratulationsTips = nullptr;
    engine::UI::Image* _congratulationsFather = nullptr;
    bool tipIsPlaying = false;

    engine::Color DefaultColor() const { return _DefaultColor; }

    void ShowTips(const std::string& text) { ShowTips(text, DefaultColor()); }
    void ShowTips(const std::string& text, engine::Color color);
    void ShowCongratulations(const std::string& msg);

    // The tip panel under `parent` (a canvas over every window): "RedTips" with
    // "TipsBox/Text" and "CongratulationsBox/Text", both hidden.
    static TipsManager* Build(engine::GameObject* parent);

    void OnDestroy() override;

  private:
    std::shared_ptr<engine::Sequence> tipsSequence_;
    std::shared_ptr<engine::Sequence> congratulationsSequence_;
};

}  // namespace RedPacketCumulative

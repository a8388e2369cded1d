// The puzzle's toast line: a dark rounded strip with white text in the middle of the
// screen that rises and fades out, and a second toast at the bottom that grows in and
// shrinks away. The screens call Show(message, UpAndFadeOut, 0, 1.6): the message rises
// 130 units and fades over 1.6 s.
#pragma once

#include <memory>
#include <string>

#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"

namespace engine {
class RectTransform;
class Sequence;
class Text;
class Tween;
namespace UI {
class Image;
}
}  // namespace engine

namespace Number {

enum class HintAnimType {
    None = 0,
    Up = 1,
    Down = 2,
    FadeIn = 3,
    FadeOut = 4,
    UpAndFadeOut = 5,
    DownAndFadeOut = 6,
};

class HintViewManager : public SimplenessMonoSingle<HintViewManager> {
  public:
    engine::RectTransform* rect = nullptr;
    engine::RectTransform* animRect = nullptr;  // the toast
    engine::Text* hint = nullptr;
    engine::UI::Image* img = nullptr;
    float offset = 130;
    engine::RectTransform* animRectB = nullptr;  // the bottom toast
    engine::Text* hintB = nullptr;
    engine::UI::Image* imgB = nullptr;

    void Show(const std::string& msg, HintAnimType type = HintAnimType::UpAndFadeOut,
              float existenceTime = 0, float animTime = 1.6f);
    void Hide();
    void ShowBottom(const std::string& msg, float animTime);
    void HideBottom(float animTime);

    // The usual toast of the screens.
    static void Toast(const std::string& msg);

    // The text of the toast on screen, empty when none is shown (tests, automation).
    std::string CurrentText() const;

    // Builds the toast objects under `parent` (a canvas) and returns the manager.
    static HintViewManager* Build(engine::GameObject* parent);

  private:
    std::shared_ptr<engine::Sequence> _sq;
    std::shared_ptr<engine::Tween> _bottomAnim;
};

}  // namespace Number

// Image: a sprite (or a flat colour when it has none) in the rect (Unity's UI Image).
// Simple stretches the sprite, Sliced keeps the sprite's border at its size (nine-slice),
// Filled shows the part fillAmount covers: a bar (Horizontal, Vertical) or a pie sector
// (Radial90/180/360) drawn as triangles. It lives in engine::UI because engine::Image
// is the CPU-side picture.
#pragma once

#include <memory>

#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"

namespace engine::UI {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Values of fillOrigin for each fill method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    Type type = Type::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect in the rect
    bool fillCenter = true;       // Sliced: draw the middle cell
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial fills

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float amount);

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize() override;
    void OnDraw(UIDrawContext& context) override;

  private:
    Rect DrawingRect() const;
    void DrawSliced(UIDrawContext& context, const Rect& rect, Color color);
    // The nine cells as one composed picture, when the renderer keeps them; false: draw
    // them one by one.
    bool DrawComposed(UIDrawContext& context, const float (&xs)[4], const float (&ys)[4],
                      const float (&srcXs)[4], const float (&srcRowsFromBottom)[4], Color color);
    void DrawFilled(UIDrawContext& context, const Rect& rect, Color color);
    void DrawRadial(UIDrawContext& context, const Rect& rect, Color color);

    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine::UI

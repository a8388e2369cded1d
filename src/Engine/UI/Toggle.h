// Toggle: a check box that flips isOn when clicked and tells onValueChanged (Unity's
// Toggle). Its `graphic` (the check mark) shows while on. In a ToggleGroup, turning one
// on turns the others off.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UnityEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    enum class ToggleTransition { None, Fade };

    ~Toggle() override;

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    UnityEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const;
    void set_graphic(Graphic* graphic);
    ToggleGroup* group() const;
    void set_group(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(bool on, bool sendCallback);
    void ShowGraphic(bool instant);

    bool isOn_ = true;
    Graphic* graphic_ = nullptr;
    LifeWatch graphicWatch_;
    ToggleGroup* group_ = nullptr;
    LifeWatch groupWatch_;
};

}  // namespace engine

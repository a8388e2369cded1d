/*
 * Fits the shared window layout to the puzzle's windows. A window's Build creates the layout, adds
 * its component to the root, calls Attach, and then adds buttons and displays. Attach keeps the
 * window in `window_`, which Button later uses to register play icons, so that order matters.
 * MakeButton and NumberShow are static and need no layout object.
 */
#include "Number/UI/Window/GameWindowLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Base/WindowBase.h"
#include "Number/Item/NumberShowItem.h"

namespace Number {

using frameworks::ui::WindowArt;

// Sets the default motions, so a window that wants others must change `anim` after this call.
// NoviceGuideWindow does so to open without a motion; set earlier, its choice would be overwritten
// here.
void GameWindowLayout::Attach(WindowBase* window) {
    window_ = window;
    window->mask = mask;
    window->rect = content->transform();
    window->anim.type = AnimType::Window;
    window->anim.windowShowType = WindowAnimType::Zero2One;
    window->anim.windowHideType = WindowAnimType::One2Zero;
    window->anim.showAnimTime = kShowSeconds;
    window->anim.hideAnimTime = kHideSeconds;
    // OutBack runs a little past full size and settles back; InBack is its counterpart, swelling
    // slightly before it shrinks.
    window->anim.showEase = engine::Ease::OutBack;
    window->anim.hideEase = engine::Ease::InBack;
}

// Both rectangles start as the face itself. A caller that needs the press motion on another node
// replaces `animRect` afterwards, as MoldItem::Build does.
SimplenessButton* GameWindowLayout::MakeButton(engine::GameObject* face) {
    auto* button = face->AddComponent<SimplenessButton>();
    button->animRect = face->transform();
    button->rect = face->transform();
    return button;
}

SimplenessButton* GameWindowLayout::Button(const std::string& name, const std::string& sprite,
                                           const std::string& label, engine::Vector2 position,
                                           engine::Vector2 size, const std::string& icon,
                                           engine::GameObject* parent) const {
    engine::GameObject* face = ButtonFace(name, sprite, label, position, size, icon, parent);
    // Without a prior Attach there is no window to register with, and the play icon is simply left
    // out of the list. Other icons are not registered.
    if (window_ && icon == WindowArt::Play) {
        if (engine::GameObject* mark = face->Find("Icon"))
            window_->turnedBackWhenMirrored.push_back(mark->transform());
    }
    return MakeButton(face);
}

// `Y` spans -600..-440 and `N` spans -765..-635, leaving 35 between them. The caller must store
// both pointers in its window, whose show handler turns `click` on.
GameWindowLayout::AwardButtons GameWindowLayout::AddAwardButtons() const {
    AwardButtons buttons{
        Button("Y", WindowArt::ButtonGreen, "x10", {0, -520}, {620, 160}, WindowArt::Play),
        Button("N", WindowArt::ButtonBlue, "直接领取", {0, -700}, {440, 130})};
    LocalizeLabel(buttons.n->gameObject(), "直接领取");
    buttons.y->click = false;
    buttons.n->click = false;
    return buttons;
}

// Text box and font follow the tile's size: a height of 280 gives a font of 100 (100.8 cut to an
// integer), and 240 gives 86.
NumberShowItem* GameWindowLayout::NumberShow(engine::GameObject* parent, const std::string& name,
                                             engine::Vector2 position, engine::Vector2 size) {
    engine::UI::Image* face = WindowArt::ImageNode(parent, name, "", position, size);
    face->raycastTarget = false;
    engine::Text* label =
        WindowArt::TextNode(face->gameObject(), "Text", "", {0, 0}, size * 0.86f,
                            static_cast<int>(size.y * 0.36f), engine::Color::white());
    auto* item = face->gameObject()->AddComponent<NumberShowItem>();
    item->rect = face->rectTransform();
    item->bg = face;
    item->text = label;
    return item;
}

}  // namespace Number

/*
 * Builds simple UI pieces from code: positioned nodes, texts, tinted images and button faces with
 * labels. Text and button faces go through Node, which creates the object under its parent and
 * lets Place set its rectangle. Images draw on shapes that are registered by name with painter
 * functions, and one file-wide flag makes the first AddImage register them.
 */
#include "Frameworks/Common/UI/UiFactory.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Image.h"

namespace frameworks::ui::UiFactory {

using engine::Color;
using engine::GameObject;
using engine::Painter;
using engine::Resources;
using engine::Vector2;

namespace {
bool spritesRegistered = false;
}  // namespace

Color Ink() {
    return Color::FromRgba8(0x3b, 0x2f, 0x5c);
}
Color Accent() {
    return Color::FromRgba8(0xff, 0xc8, 0x3d);
}
Color AccentDark() {
    return Color::FromRgba8(0xff, 0x9f, 0x1c);
}
Color Sky() {
    return Color::FromRgba8(0x4d, 0xa8, 0xff);
}
Color Paper() {
    return Color::FromRgba8(0xff, 0xf8, 0xec);
}

// Box, Pill and Disc are painted in white and light greys so that the colour given to AddImage can
// tint them. Coin and Backdrop carry their own colours, so white is the tint that leaves them as
// painted.
void RegisterSprites() {
    spritesRegistered = true;
    Resources::RegisterSprite(
        "Shape/Box", 96, 96,
        [] {
            return Painter::RoundedBox(96, 96, {Color::white(), Color(0.94f, 0.94f, 0.96f), 28});
        },
        Painter::SliceBorder(32));
    Resources::RegisterSprite(
        "Shape/Pill", 128, 128,
        [] {
            return Painter::RoundedBox(128, 128,
                                       {Color::white(), Color(0.86f, 0.86f, 0.88f), 60, 0, {}, 6});
        },
        Painter::SliceBorder(62));
    Resources::RegisterSprite("Shape/Disc", 96, 96,
                              [] { return Painter::Disc(96, Color::white(), Color::white()); });
    Resources::RegisterSprite("Shape/Coin", 96, 96, [] {
        return Painter::Disc(96, Color::FromRgba8(0xff, 0xe0, 0x66),
                             Color::FromRgba8(0xf5, 0xa6, 0x23));
    });
    Resources::RegisterSprite("Shape/Backdrop", 108, 192, [] {
        return Painter::RoundedBox(
            108, 192, {Color::FromRgba8(0x7f, 0xc8, 0xff), Color::FromRgba8(0xb9, 0xa6, 0xff), 0});
    });
}

// Both anchors get the same point, so the rectangle does not stretch with its parent and sizeDelta
// is its actual size.
engine::RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    engine::RectTransform* t = object->transform();
    t->set_anchorMin(anchor);
    t->set_anchorMax(anchor);
    t->set_anchoredPosition(position);
    t->set_sizeDelta(size);
    return t;
}

GameObject* Node(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                 Vector2 anchor) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, anchor, position, size);
    return object;
}

engine::Text* AddText(GameObject* parent, const std::string& name, const std::string& content,
                      int size, Vector2 position, Vector2 boxSize, engine::TextAnchor alignment,
                      Color color, const std::string& font) {
    GameObject* object = Node(parent, name, position, boxSize);
    auto* text = object->AddComponent<engine::Text>();
    text->set_font(font);
    text->set_fontSize(size);
    // Best fit lets a long text shrink to stay inside boxSize, so the font size passed in is not a
    // guaranteed result.
    text->set_resizeTextForBestFit(true);
    text->set_alignment(alignment);
    text->set_color(color);
    text->set_text(content);
    // Keeps the text from taking touches meant for what lies beneath it, such as a button face.
    text->raycastTarget = false;
    return text;
}

engine::UI::Image* AddImage(GameObject* object, const std::string& sprite, Color color) {
    // Must come before LoadSprite below, which looks the shapes up by their registered names.
    if (!spritesRegistered)
        RegisterSprites();
    auto* image = object->AddComponent<engine::UI::Image>();
    // An empty name leaves the image without a sprite, as a plain area of the given colour.
    if (!sprite.empty()) {
        image->set_sprite(Resources::LoadSprite(sprite));
        image->type = engine::UI::Image::Type::Sliced;
    }
    image->set_color(color);
    return image;
}

GameObject* AddButtonFace(GameObject* parent, const std::string& name, Vector2 position,
                          Vector2 size, Color color) {
    GameObject* object = Node(parent, name, position, size);
    AddImage(object, "Shape/Pill", color);
    return object;
}

// Both paddings derive from the height: a 200 by 80 face gets 12 and 8 on each side, leaving a 176
// by 64 text box. The width must exceed 0.3 of the height, or no room is left for text. Pass the
// size the face was made with, since it is not read back from the object.
void AddButtonLabel(GameObject* face, const std::string& label, Vector2 size, int fontSize) {
    // Inside the pill's rounded ends and off its rim, so text shrunk to fit still has room
    // around it.
    const Vector2 padding{0.15f * size.y, 0.1f * size.y};
    AddText(face, "Text", label, fontSize, {0, 4}, size - padding * 2,
            engine::TextAnchor::MiddleCenter);
}

}  // namespace frameworks::ui::UiFactory

/*
 * Paints the windows' sprites from arithmetic and assembles the nodes that show them. A hand-drawn
 * shape is a signed distance in pixels, negative inside; Coverage turns it into alpha, Over stacks
 * the layers, and Shade evaluates the result for each pixel, while boxes and buttons go through
 * Painter. RegisterPainted hands these recipes to Resources with a cache shared per sprite name,
 * so registering paints nothing yet. The node builders look sprites up by name, so RegisterSprites
 * has to run before they ask for one of these.
 */
#include "Frameworks/Common/UI/WindowArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/UI.h"

namespace frameworks::ui {

namespace {

using engine::BoxStyle;
using engine::Color;
using engine::Image;
using engine::Painter;

constexpr float kPi = 3.14159265f;

Color Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

// Turns a signed distance into alpha with an edge one pixel wide: -0.5 or less gives 1, the
// outline itself 0.5, and 0.5 or more gives 0. Distances must be in picture pixels, or the edge
// comes out blurred or jagged.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Paints a square picture from a shader taking pixel-centre coordinates relative to the
// centre (y down) and giving the colour there.
Image Shade(int size, const std::function<Color(float, float)>& shader) {
    Image image(size, size);
    // For size 96 the samples run from -47.5 to 47.5, evenly about the centre.
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetPixel(x, y, shader(x + 0.5f - half, y + 0.5f - half));
    return image;
}

// Source-over blending with straight alpha: colours are weighted by alpha, then divided by the
// combined alpha. White at 0.5 over opaque black gives alpha 1 and a grey of 0.5.
Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1 - top.a);
    // Two fully transparent layers would make mix divide zero by zero.
    if (a <= 0)
        return Color::clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Distance to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    // t is the nearest point's place along the segment, 0 at a and 1 at b; clamping it gives
    // strokes round ends. The ends must differ, because the squared length is the divisor.
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - (ax + vx * t), py - (ay + vy * t));
}

// Signed distance to a rounded box centred on the origin, measured from an inner box that is
// smaller by the radius. With half sizes 80 and radius 30, the point (80, 0) gives qx 30, qy -50
// and a result of 0; the centre gives -80.
float RoundedDistance(float px, float py, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px) - (halfW - radius);
    const float qy = std::fabs(py) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
}

// Registers a painted sprite whose picture is painted once per process, on its first draw:
// the screens are rebuilt often (tests, scene reloads), the pictures never change, and most
// windows are never opened in a session.
void RegisterPainted(const char* name, int width, int height, std::function<Image()> paint,
                     engine::SpriteBorder border = {}) {
    // The name alone is the key: registering it again picks up the first cache, so a picture
    // already painted is reused even if the new paint function differs.
    auto cache = std::make_shared<std::optional<Image>>();
    static std::map<std::string, std::shared_ptr<std::optional<Image>>> painted;
    auto [it, fresh] = painted.emplace(name, cache);
    if (!fresh)
        cache = it->second;
    // The size is declared before the picture exists, so it has to match what paint returns.
    engine::Resources::RegisterSprite(
        name, width, height,
        [cache, paint = std::move(paint)] {
            if (!*cache)
                *cache = paint();
            // The lambda's return type is deduced as a plain Image, so this hands out a copy and
            // the cached one stays intact.
            return **cache;
        },
        border);
}

// The colours are captured by value because painting happens after this call has returned.
void RegisterButton(const char* name, Color top, Color bottom) {
    RegisterPainted(
        name, 112, 120,
        [top, bottom] {
            return Painter::RoundedBox(112, 120, {top, bottom, 48, 3, Rgb(255, 255, 255, 90), 10});
        },
        {50, 58, 50, 50});
}

}  // namespace

void WindowArt::RegisterSprites() {
    RegisterPainted(Card, 128, 136,
                    [] {
                        return Painter::RoundedBox(
                            128, 136,
                            {Rgb(255, 255, 255), Rgb(243, 246, 252), 56, 0, Color::black(), 8});
                    },
                    {60, 68, 60, 60});
    RegisterPainted(
        Band, 128, 128,
        [] {
            return Painter::RoundedBox(128, 128, {Rgb(255, 122, 89), Rgb(255, 84, 112), 56});
        },
        Painter::SliceBorder(60));
    RegisterPainted(
        Frame, 96, 96,
        [] {
            return Painter::RoundedBox(
                96, 96, {Rgb(236, 240, 250), Rgb(225, 230, 244), 36, 4, Rgb(205, 212, 232)});
        },
        Painter::SliceBorder(40));
    RegisterButton(ButtonGreen, Rgb(92, 214, 120), Rgb(38, 170, 92));
    RegisterButton(ButtonBlue, Rgb(88, 170, 255), Rgb(52, 116, 235));
    RegisterButton(ButtonOrange, Rgb(255, 206, 84), Rgb(255, 150, 30));
    RegisterButton(ButtonGrey, Rgb(196, 202, 218), Rgb(160, 168, 188));

    // Sun rays fading out from the centre, behind the new number.
    RegisterPainted(Glow, 256, 256, [] {
        return Shade(256, [](float x, float y) {
            const float r = std::hypot(x, y) / 128.0f;
            if (r >= 1)
                return Color::clear();
            const float angle = std::atan2(y, x);
            // A whole number of rays (10) makes the cosine agree at -pi and pi, so no seam shows
            // on the left.
            const float ray = 0.5f + 0.5f * std::cos(angle * 10.0f);
            const float fade = (1 - r) * (1 - r);
            // Halfway out, fade is 0.25, so alpha is about 0.37 on a ray and 0.12 between rays.
            // Near the centre the product can reach 1.485, hence the cap.
            const float a = std::min(1.0f, fade * (0.45f + 0.9f * ray) * 1.1f);
            return Color(1.0f, 0.93f, 0.55f, a);
        });
    });
    // A ring with a bright head and a fading tail, so its turn is visible.
    RegisterPainted(Ring, 256, 256, [] {
        return Shade(256, [](float x, float y) {
            const float r = std::hypot(x, y);
            // A band 12 pixels to each side of radius 108, so it spans 96 to 120 and stays inside
            // the 128 half size.
            const float c = Coverage(std::fabs(r - 108.0f) - 12.0f);
            if (c <= 0)
                return Color::clear();
            const float angle = std::atan2(y, x);  // -pi..pi
            // With y down, t grows clockwise from the left: 0 just above the centre line, 0.5 at
            // the right, nearly 1 just below the line, where head meets tail. Alpha goes from 0.25
            // to 1 along the way.
            const float t = (angle + kPi) / (2 * kPi);
            return Color(1.0f, 0.55f + 0.3f * t, 0.3f, c * (0.25f + 0.75f * t));
        });
    });
    // A light veil with a small padlock, so the locked preview still shows through.
    RegisterPainted(Lock, 160, 160, [] {
        return Shade(160, [](float px, float py) {
            Color veil(0.1f, 0.12f, 0.2f, 0.3f * Coverage(RoundedDistance(px, py, 80, 80, 30)));
            const float x = px * 1.6f, y = py * 1.6f;  // the padlock at 5/8 size
            const float body = RoundedDistance(x, y - 14, 30, 24, 8);
            const float shackle = std::fabs(std::hypot(x, y + 14) - 18) - 6;
            // Below the ring's centre a huge distance stands in, so the min that follows picks the
            // body there.
            const float shackleCut = y + 14 > 0 ? 1e3f : shackle;  // upper half only
            // Dividing by 1.6 brings the enlarged coordinates back to picture pixels, which keeps
            // the edges one pixel soft and the rim 2 pixels wide.
            const float lock = std::min(body, shackleCut) / 1.6f;
            Color metal(1.0f, 0.86f, 0.35f, Coverage(lock));
            Color rim(0.45f, 0.3f, 0.05f, Coverage(lock - 2));
            if (std::hypot(x, y - 12) < 5)
                metal = Color(0.45f, 0.3f, 0.05f, metal.a);
            // The keyhole recolours the metal but keeps its alpha, so it adds no coverage of its
            // own.
            return Over(metal, Over(rim, veil));
        });
    });
    // A green tick badge.
    RegisterPainted(Tick, 96, 96, [] {
        return Shade(96, [](float x, float y) {
            Color disc = Rgb(46, 190, 98);
            disc.a = Coverage(std::hypot(x, y) - 44);
            // Both strokes share the point (-6, 18), so they join in a round corner; subtracting 6
            // makes them 12 pixels thick.
            const float mark = std::min(SegmentDistance(x, y, -20, 2, -6, 18),
                                        SegmentDistance(x, y, -6, 18, 22, -14)) -
                               6;
            // The white disc of radius 48 shows as a 4 pixel rim around the green one of radius
            // 44.
            return Over(Color(1, 1, 1, Coverage(mark)),
                        Over(disc, Color(1, 1, 1, 0.9f * Coverage(std::hypot(x, y) - 48))));
        });
    });
    // The guide's pointing hand: a finger above a palm, with an outline.
    RegisterPainted(Hand, 160, 160, [] {
        return Shade(160, [](float x, float y) {
            const float finger = SegmentDistance(x, y, -12, -52, -12, 0) - 22;
            const float palm = RoundedDistance(x - 8, y - 36, 48, 40, 28);
            // Taking the min before colouring merges finger and palm into one shape, so no outline
            // runs between them.
            const float d = std::min(finger, palm);
            const Color skin = Rgb(255, 226, 196);
            const Color line = Rgb(96, 70, 58);
            // Adding 5 shrinks the skin by 5 pixels, and the uncovered margin is the outline.
            Color c = Over(Color(skin.r, skin.g, skin.b, Coverage(d + 5)),
                           Color(line.r, line.g, line.b, Coverage(d)));
            return c;
        });
    });
    RegisterPainted(TapRing, 160, 160, [] {
        return Shade(160, [](float x, float y) {
            const float r = std::hypot(x, y);
            // The ring starts at radius 56 and the faint disc ends at 40, so the two alphas never
            // add up on one pixel.
            return Color(1, 1, 1,
                         0.85f * Coverage(std::fabs(r - 64) - 8) + 0.3f * Coverage(r - 40));
        });
    });
    RegisterPainted(Coin, 96, 96, [] {
        return Shade(96, [](float x, float y) {
            const float r = std::hypot(x, y);
            Color rim = Rgb(236, 150, 20);
            rim.a = Coverage(r - 45);
            Color face = Rgb(255, 210, 70);
            face.a = Coverage(r - 37);
            Color shine(1, 1, 1, 0.55f * Coverage(std::hypot(x + 12, y + 14) - 10));
            return Over(shine, Over(face, rim));
        });
    });
    // Video icon: a white rounded screen with a play triangle.
    RegisterPainted(Play, 96, 96, [] {
        return Shade(96, [](float x, float y) {
            const Color screen(1, 1, 1, Coverage(RoundedDistance(x, y, 44, 34, 12)));
            // The max intersects the left edge x = -14 with two slanted sides: the half height is
            // 18 there and falls to 0 at x = 20. The factor 0.88 is about 34 / hypot(18, 34),
            // which turns the vertical gap into a distance square to the side.
            const float tri = std::max(-14 - x, (std::fabs(y) - 18 * (20 - x) / 34) * 0.88f);
            return Over(Color(0.2f, 0.7f, 0.38f, Coverage(tri)), screen);
        });
    });
    RegisterPainted(Close, 96, 96, [] {
        return Shade(96, [](float x, float y) {
            Color disc = Rgb(255, 110, 110);
            disc.a = Coverage(std::hypot(x, y) - 44);
            const float cross = std::min(SegmentDistance(x, y, -16, -16, 16, 16),
                                         SegmentDistance(x, y, -16, 16, 16, -16)) -
                                6;
            return Over(Color(1, 1, 1, Coverage(cross)), disc);
        });
    });
}

engine::GameObject* WindowArt::Node(engine::GameObject* parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->set_anchoredPosition(position);
    object->transform()->set_sizeDelta(size);
    return object;
}

engine::UI::Image* WindowArt::ImageNode(engine::GameObject* parent, const std::string& name,
                                        const std::string& sprite, engine::Vector2 position,
                                        engine::Vector2 size, engine::Color color) {
    engine::GameObject* object = Node(parent, name, position, size);
    auto* image = object->AddComponent<engine::UI::Image>();
    if (!sprite.empty()) {
        image->set_sprite(engine::Resources::LoadSprite(sprite));
        // Slicing keeps a bordered sprite's corners at their size when the node is stretched; a
        // missing sprite leaves the type alone.
        if (image->sprite() && !image->sprite()->border().empty())
            image->type = engine::UI::Image::Type::Sliced;
    }
    image->set_color(color);
    return image;
}

engine::Text* WindowArt::TextNode(engine::GameObject* parent, const std::string& name,
                                  const std::string& content, engine::Vector2 position,
                                  engine::Vector2 size, int fontSize, engine::Color color,
                                  const std::string& font, engine::TextAnchor alignment) {
    engine::GameObject* object = Node(parent, name, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->set_font(font);
    text->set_fontSize(fontSize);
    text->set_resizeTextForBestFit(true);
    text->set_alignment(alignment);
    text->set_color(color);
    text->set_text(content);
    // Labels must not catch the taps meant for the button face beneath them.
    text->raycastTarget = false;
    return text;
}

engine::GameObject* WindowArt::Mask(engine::GameObject* parent) {
    engine::GameObject* mask = engine::GameObject::Create("Mask", parent);
    // Far larger than any screen, so the dimming covers it whatever the window's motion.
    mask->transform()->set_sizeDelta({6000, 8000});
    // raycastTarget is left as created, unlike on labels and icons, because this layer has to
    // catch taps.
    mask->AddComponent<engine::UI::Image>()->set_color(Dim);
    return mask;
}

engine::GameObject* WindowArt::CardWithTitle(engine::GameObject* parent, engine::Vector2 position,
                                             engine::Vector2 size, const std::string& title) {
    engine::GameObject* card = ImageNode(parent, "Card", Card, position, size)->gameObject();
    // The band's centre lies 10 inside the card's top edge, so its 150 height sticks out 65 above
    // the card. The title box is 20 narrower on each side, which needs a card wider than 160.
    engine::GameObject* band =
        ImageNode(card, "Band", Band, {0, size.y / 2 - 10}, {size.x - 120, 150})->gameObject();
    TextNode(band, "Title", title, {0, 4}, {size.x - 160, 130}, 68, engine::Color::white());
    return card;
}

// Places the icon 36 from the left edge and gives the label the remaining width. For a 600 x 160
// button the icon is 96 wide at x = -216, and the label is 440 wide, centred at 60.
engine::GameObject* WindowArt::ButtonFace(engine::GameObject* parent, const std::string& name,
                                          const std::string& sprite, const std::string& label,
                                          engine::Vector2 position, engine::Vector2 size,
                                          const std::string& icon) {
    engine::UI::Image* face = ImageNode(parent, name, sprite, position, size);
    engine::GameObject* object = face->gameObject();
    const float iconSize = std::min(size.y * 0.6f, 96.0f);
    float textX = 0;
    if (!icon.empty()) {
        const float iconX = -size.x / 2 + iconSize / 2 + 36;
        ImageNode(object, "Icon", icon, {iconX, 4}, {iconSize, iconSize})->raycastTarget = false;
        textX = iconSize / 2 + 12;
    }
    // Shifting by textX and narrowing by twice as much keeps the label's right edge 20 inside the
    // button, with or without an icon. The font size is 0.4 of the height, truncated and at most
    // 60.
    TextNode(object, "Text", label, {textX, 6}, {size.x - 40 - 2 * std::fabs(textX), size.y - 20},
             static_cast<int>(std::min(size.y * 0.4f, 60.0f)), engine::Color::white());
    return object;
}

}  // namespace frameworks::ui

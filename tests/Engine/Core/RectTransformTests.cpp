/*
 * Follows one rectangle from its anchors, pivot and offsets to world position and corners, then
 * checks that a stretched child follows its parent's size, scale and moves. World y points up.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Scene.h"

namespace engine {
namespace {

TEST(RectTransformTest, AnchorsPivotAndWorldPosition) {
    Scene scene;
    scene.MakeActive();
    GameObject* root = GameObject::Create("root");
    root->transform()->SetRootOverride(Matrix2D::TRS({540, 960}, 0, {1, 1}), {1080, 1920});
    GameObject* child = GameObject::Create("child", root);
    RectTransform* t = child->transform();
    t->set_anchorMin({0, 1});
    t->set_anchorMax({0, 1});
    t->set_pivot({0, 1});
    t->set_sizeDelta({200, 100});
    t->set_anchoredPosition({10, -20});
    // Top-left anchored: its pivot sits 10 px right of and 20 px below the top-left corner.
    EXPECT_EQ(t->position(), (Vector3{10, 1900, 0}));
    auto corners = t->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_EQ(corners[0], (Vector2{10, 1800}));
    EXPECT_EQ(corners[2], (Vector2{210, 1900}));

    GameObject* stretched = GameObject::Create("stretched", child);
    stretched->transform()->StretchToParent();
    stretched->transform()->set_sizeDelta({-20, -20});
    EXPECT_FLOAT_EQ(stretched->transform()->rect().width, 180);
    // The stretched child sits at its parent's centre: 10 + 200 / 2 = 110 and 1800 + 100 / 2 =
    // 1850.
    EXPECT_EQ(stretched->transform()->position(), (Vector3{110, 1850, 0}));

    t->set_localScale({2, 2, 1});
    t->set_position({500, 500, 0});
    EXPECT_NEAR(t->position().x, 500, 1e-3);
    // That centre lies 100 px right of the parent's top-left pivot, and the parent's scale doubles
    // the distance.
    EXPECT_NEAR(stretched->transform()->position().x, 500 + 100 * 2, 1e-3);
    scene.Clear();
}

}  // namespace
}  // namespace engine

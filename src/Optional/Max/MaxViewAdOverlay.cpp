/*
 * Draws the SDK's visible, loaded banner and medium rectangle by polling: it subscribes to no SDK
 * events and reads the view state afresh each frame in LateUpdate. Create builds both slots once,
 * hidden, and LateUpdate then only toggles, places and labels them. Taps go the other way, from a
 * slot's Button to the SDK, using the unit id saved when the slot was last drawn. The banner
 * height is also reported to AdScreenState every frame, as zero when there is no banner.
 */
#include "Optional/Max/MaxViewAdOverlay.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/UI.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

using namespace engine;
using KozuGames::ad::AdScreenState;

namespace {

// The first view of `format` that is on screen with an ad in it.
const MaxViewAd* ShownView(const MaxSdk* sdk, MaxAdFormat format) {
    if (!sdk)
        return nullptr;
    // ViewAds comes in unit order, so with two visible, loaded banners the one whose unit sorts
    // first is drawn.
    for (const MaxViewAd* view : sdk->ViewAds())
        if (view->format == format && view->visible && view->loaded)
            return view;
    return nullptr;
}

void Show(GameObject* object, bool visible) {
    // LateUpdate calls this every frame, so SetActive runs only when the state really changes.
    if (object->activeSelf() != visible)
        object->SetActive(visible);
}

}  // namespace

float MaxViewAdOverlay::DpToPixels(float dp) {
    // A dpi of zero or less counts as density 1, so sizes never collapse to nothing.
    const float density = Screen::dpi() > 0 ? Screen::dpi() / 160.0f : 1.0f;
    // Rounds to the nearest pixel: 50 dp at 420 dpi is 131.25, which gives 131.
    return std::floor(dp * density + 0.5f);
}

MaxViewAdOverlay::Slot MaxViewAdOverlay::BuildSlot(GameObject* parent, const char* name,
                                                   bool banner) {
    Slot slot;
    slot.root = GameObject::Create(name, parent);
    auto* image = slot.root->AddComponent<UI::Image>();
    image->set_color(banner ? Color(0.96f, 0.96f, 0.93f, 1) : Color(0.93f, 0.95f, 0.99f, 1));
    image->raycastTarget = true;  // a tap on the ad never reaches the game below
    GameObject* label = GameObject::Create("Text", slot.root);
    label->transform()->StretchToParent();
    slot.text = label->AddComponent<Text>();
    slot.text->set_font("body");
    slot.text->set_alignment(TextAnchor::MiddleCenter);
    slot.text->set_color(Color(0.2f, 0.22f, 0.28f, 1));
    // The label covers the whole slot, so it must not take the tap meant for the root.
    slot.text->raycastTarget = false;
    slot.root->SetActive(false);
    return slot;
}

MaxViewAdOverlay* MaxViewAdOverlay::Create() {
    GameObject* root = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // One canvas unit is one screen pixel: the SDK lays its views out in device points.
    root->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    root->AddComponent<GraphicRaycaster>();
    auto* overlay = root->AddComponent<MaxViewAdOverlay>();

    overlay->banner_ = BuildSlot(root, "Banner", true);
    overlay->banner_.root->AddComponent<Button>()->onClick.AddListener([overlay] {
        // IfExists keeps a tap from creating an SDK after a Reset.
        if (MaxSdk* sdk = MaxSdk::IfExists())
            sdk->ClickViewAd(MaxAdFormat::Banner, overlay->banner_.unit);
    });
    overlay->native_ = BuildSlot(root, "Native", false);
    overlay->native_.root->AddComponent<Button>()->onClick.AddListener([overlay] {
        if (MaxSdk* sdk = MaxSdk::IfExists())
            sdk->ClickViewAd(MaxAdFormat::MRec, overlay->native_.unit);
    });
    return overlay;
}

void MaxViewAdOverlay::LateUpdate() {
    MaxSdk* sdk = MaxSdk::IfExists();

    const MaxViewAd* banner = ShownView(sdk, MaxAdFormat::Banner);
    Show(banner_.root, banner != nullptr);
    if (banner) {
        const float height = DpToPixels(kBannerHeightDp);
        RectTransform* t = banner_.root->transform();
        // Anchors and pivot share this edge, so the strip grows inward from it; a zero width delta
        // between anchors 0 and 1 spans the full parent width.
        const float edge = banner->bottom ? 0.0f : 1.0f;
        t->set_anchorMin({0, edge});
        t->set_anchorMax({1, edge});
        t->set_pivot({0.5f, edge});
        t->set_anchoredPosition({0, 0});
        t->set_sizeDelta({0, height});
        banner_.unit = banner->adUnitIdentifier;
        banner_.text->set_fontSize(static_cast<int>(height * 0.4f));
        banner_.text->set_text("Ad · " + banner->adUnitIdentifier);
        AdScreenState::SetBanner(height, banner->bottom);
    } else {
        AdScreenState::SetBanner(0, true);
    }

    const MaxViewAd* native = ShownView(sdk, MaxAdFormat::MRec);
    Show(native_.root, native != nullptr);
    if (native) {
        RectTransform* t = native_.root->transform();
        t->set_anchorMin({0, 1});
        t->set_anchorMax({0, 1});
        t->set_pivot({0, 1});
        // The view's y runs down from the top while the canvas y runs up, hence the minus: y = 100
        // at 320 dpi becomes -200.
        t->set_anchoredPosition({DpToPixels(native->x), -DpToPixels(native->y)});
        t->set_sizeDelta({DpToPixels(kMRecWidthDp), DpToPixels(kMRecHeightDp)});
        native_.unit = native->adUnitIdentifier;
        native_.text->set_fontSize(static_cast<int>(DpToPixels(20)));
        native_.text->set_text("Sponsored\n" + native->adUnitIdentifier);
    }
}

void MaxViewAdOverlay::OnDestroy() {
    // LateUpdate no longer runs after this, so the banner's room is given back here.
    AdScreenState::SetBanner(0, true);
}

}  // namespace Optional::Max

/*
 * Builds a fixed tree of UI objects once, then redraws it each frame from the SDK's shown ad. The
 * overlay keeps no ad state of its own: LateUpdate polls the SDK, and taps go back to it as a
 * click or a close request, whose effect shows up at a later poll. Create must fill the object
 * pointers before the first LateUpdate, which uses them unchecked.
 */
#include "Optional/Max/MaxAdOverlay.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/UI.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

using namespace engine;

namespace {

// Width of the full progress bar, in canvas units.
constexpr float kReferenceWidth = 1080;

// Anchors are set to a single point, so sizeDelta is the real size. Unless takesPointer is set,
// the image lets taps through to whatever lies behind it.
GameObject* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 position,
                Vector2 size, Color color, bool takesPointer = false) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform* t = object->transform();
    t->set_anchorMin(anchor);
    t->set_anchorMax(anchor);
    t->set_anchoredPosition(position);
    t->set_sizeDelta(size);
    auto* image = object->AddComponent<UI::Image>();
    image->set_color(color);
    image->raycastTarget = takesPointer;
    return object;
}

Text* Label(const char* name, GameObject* parent, int fontSize, TextAnchor alignment) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->StretchToParent();
    // On a stretched rectangle sizeDelta is relative to the parent, so the text is 40 units
    // narrower than its box and just as high.
    object->transform()->set_sizeDelta({-40, 0});
    auto* text = object->AddComponent<Text>();
    text->set_font("body");
    text->set_fontSize(fontSize);
    text->set_alignment(alignment);
    text->set_color(Color(1, 1, 1, 1));
    text->raycastTarget = false;
    return text;
}

// Rounds up, so 2.2 gives 3 and a countdown reaches 0 only at the end. The small subtraction keeps
// rounding noise such as 2.0000001 at 2 and not 3.
int CeilSeconds(double seconds) {
    return static_cast<int>(std::ceil(seconds - 1e-6));
}

}  // namespace

MaxAdOverlay* MaxAdOverlay::Create() {
    GameObject* root = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    root->AddComponent<GraphicRaycaster>();
    auto* overlay = root->AddComponent<MaxAdOverlay>();

    GameObject* ad = GameObject::Create("Ad", root);
    ad->transform()->StretchToParent();
    auto* backdrop = ad->AddComponent<UI::Image>();
    backdrop->set_color(Color(0.04f, 0.04f, 0.07f, 0.97f));
    backdrop->raycastTarget = true;  // nothing below the ad takes a tap
    // The SDK is looked up at the time of the tap, not captured, so the button holds no pointer
    // that could outlive it.
    ad->AddComponent<Button>()->onClick.AddListener([] {
        if (MaxSdk* sdk = MaxSdk::IfExists())
            sdk->ClickShownAd();
    });

    GameObject* creative =
        Box("Creative", ad, {0.5f, 0.5f}, {0, 60}, {900, 900}, Color(0.16f, 0.36f, 0.62f, 1));
    overlay->title_ = Label("Title", creative, 64, TextAnchor::MiddleCenter);

    GameObject* countdown =
        Box("Countdown", ad, {0, 1}, {300, -110}, {520, 120}, Color(0, 0, 0, 0.55f));
    overlay->countdown_ = Label("Text", countdown, 48, TextAnchor::MiddleCenter);

    overlay->progress_ =
        Box("Progress", ad, {0, 0}, {0, 24}, {0, 16}, Color(0.98f, 0.78f, 0.2f, 1));
    // With the pivot on the left edge, a growing width extends the bar to the right from the
    // screen's corner.
    overlay->progress_->transform()->set_pivot({0, 0.5f});

    // The one box that takes the pointer itself, so a tap on it closes the ad and does not count
    // as a click on the backdrop.
    GameObject* close =
        Box("Close", ad, {1, 1}, {-110, -110}, {140, 140}, Color(0, 0, 0, 0.75f), true);
    close->AddComponent<Button>()->onClick.AddListener([] {
        if (MaxSdk* sdk = MaxSdk::IfExists())
            sdk->CloseShownAd();
    });
    Label("Text", close, 72, TextAnchor::MiddleCenter)->set_text("X");

    overlay->ad_ = ad;
    overlay->close_ = close;
    // Only the child is hidden. The component sits on the root, which stays active so that
    // LateUpdate can bring the ad back.
    ad->SetActive(false);
    return overlay;
}

// The order of the tests decides the text: a finished creative first, then a rewarded ad, then the
// wait until skipping is allowed, then the plain time left. With skipAfterSeconds 5 and 2.2 s
// elapsed, 2.8 rounds up to "Close in 3 s"; once the ad is closable, the same ad shows its
// remaining seconds.
std::string MaxAdOverlay::CountdownText(const MaxShownAd& ad) {
    bool rewarded = ad.format == MaxAdFormat::Rewarded;
    if (!ad.playing)
        return ad.rewardGranted ? "Reward granted" : "";
    if (rewarded)
        return "Reward in " + std::to_string(CeilSeconds(ad.remainingSeconds)) + " s";
    if (!ad.closable && ad.creative.skippable)
        return "Close in " +
               std::to_string(CeilSeconds(ad.creative.skipAfterSeconds - ad.elapsedSeconds)) + " s";
    return std::to_string(CeilSeconds(ad.remainingSeconds)) + " s";
}

void MaxAdOverlay::LateUpdate() {
    MaxSdk* sdk = MaxSdk::IfExists();
    const MaxShownAd* shown = sdk ? sdk->ShownAd() : nullptr;
    // The game's audio stays down from the video's start until it closes.
    KozuGames::ad::AdScreenState::SetVideoPlaying(shown && shown->creative.kind == "video");
    if (!shown) {
        if (ad_->activeSelf())
            ad_->SetActive(false);
        return;
    }
    if (!ad_->activeSelf())
        ad_->SetActive(true);
    const char* kind = shown->creative.kind == "image" ? "Image ad" : "Video ad";
    title_->set_text(std::string(kind) + "\n" + shown->adUnitIdentifier);
    countdown_->set_text(CountdownText(*shown));
    double length = shown->creative.seconds;
    // The share played is capped at 1, and a creative without a length counts as fully played,
    // which also avoids dividing by zero. At 7.5 s of 30 s the share is 0.25 and the bar is 270
    // wide.
    float played =
        length > 0 ? static_cast<float>(std::min(1.0, shown->elapsedSeconds / length)) : 1.0f;
    progress_->transform()->set_sizeDelta({played * kReferenceWidth, 16});
    if (close_->activeSelf() != shown->closable)
        close_->SetActive(shown->closable);
}

// No LateUpdate follows to clear the flag, so it would stay set if the overlay went away during a
// video.
void MaxAdOverlay::OnDestroy() {
    KozuGames::ad::AdScreenState::SetVideoPlaying(false);
}

}  // namespace Optional::Max

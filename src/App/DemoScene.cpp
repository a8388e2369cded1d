/*
 * Builds a small interface scene from painted sprites, text labels and synthesised sounds, then
 * leaves it running on component updates and tap handlers. BuildDemoScene registers the sprites,
 * creates the object tree under one canvas, fills in the pointers that TileRow and ConfigStatus
 * need, and calls Reset to put the row in its starting state. Taps on the two buttons go to
 * TileRow, whose tween sequence calls back to renumber tiles and trigger the merge sound. The tap
 * handlers, the merge callback and the sound switch share one heap-held flag. ConfigStatus works
 * apart from the row and polls the configuration manager on each update.
 */
#include "App/DemoScene.h"

#include <array>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Platform/SoundSynth.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/UI.h"
#include "Frameworks/KozuGames/Utils/FpsDisplay.h"
#include "Frameworks/KozuGames/Utils/ImageAnim.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Number/Red/GameConfigManager.h"

namespace app {

using namespace engine;

namespace {

constexpr int kTiles = 4;
// Indexed by power, counting from zero: power 0 is "2" and power 3 is "16". kTileColors uses the
// same index, so a new number needs an entry in both arrays.
const std::array<const char*, 5> kLabels = {"2", "4", "8", "16", "32"};
const std::array<Color, 5> kTileColors = {
    Color::FromRgba8(0x4f, 0xc3, 0xf7), Color::FromRgba8(0x81, 0xc7, 0x84),
    Color::FromRgba8(0xff, 0xb7, 0x4d), Color::FromRgba8(0xf0, 0x62, 0x92),
    Color::FromRgba8(0xba, 0x68, 0xc8)};

// Each size is given twice, to the registry and to the painter, and the two must change together.
// The tile is painted white to light grey because its colour comes from the image tint that
// SetNumber sets. The background has no slice border, so it is shown without AddImage, which makes
// sliced images.
void RegisterSprites() {
    Resources::RegisterSprite("Demo/Background", 64, 256, [] {
        return Painter::RoundedBox(
            64, 256, {Color::FromRgba8(0x26, 0x32, 0x6e), Color::FromRgba8(0x13, 0x18, 0x3a), 0});
    });
    Resources::RegisterSprite(
        "Demo/Tile", 96, 104,
        [] {
            return Painter::RoundedBox(96, 104,
                                       {Color::white(), Color(0.9f, 0.9f, 0.9f), 28, 0, {}, 8});
        },
        Painter::SliceBorder(32));
    Resources::RegisterSprite(
        "Demo/Card", 96, 96,
        [] {
            return Painter::RoundedBox(
                96, 96,
                {Color(1, 1, 1, 0.14f), Color(1, 1, 1, 0.08f), 30, 2, Color(1, 1, 1, 0.25f)});
        },
        Painter::SliceBorder(32));
    Resources::RegisterSprite(
        "Demo/Button", 96, 104,
        [] {
            return Painter::RoundedBox(96, 104,
                                       {Color::FromRgba8(0xff, 0xd5, 0x4f),
                                        Color::FromRgba8(0xff, 0xa0, 0x00),
                                        40,
                                        0,
                                        {},
                                        8});
        },
        Painter::SliceBorder(44));
}

// Both anchors are the same point, so sizeDelta is the real size rather than a difference from the
// parent's, and position is an offset from that point. Anchor {0.5, 1} with position {0, -220}
// means 220 units below the middle of the parent's top edge.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* t = object->transform();
    t->set_anchorMin(anchor);
    t->set_anchorMax(anchor);
    t->set_anchoredPosition(position);
    t->set_sizeDelta(size);
    return t;
}

// The text gets a child object of its own that fills the parent, so a parent can carry an image
// and a label together. Code that needs the label later looks for it among the children.
Text* AddText(GameObject* parent, const std::string& name, const std::string& content, int size,
              TextAnchor alignment, const std::string& font = "body") {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->StretchToParent();
    auto* text = object->AddComponent<Text>();
    text->set_font(font);
    text->set_fontSize(size);
    text->set_alignment(alignment);
    text->set_text(content);
    // Keeps the label from being a hit target, so a tap on the words of a button counts for the
    // image behind them.
    text->raycastTarget = false;
    return text;
}

UI::Image* AddImage(GameObject* object, const char* sprite, Color color = Color::white()) {
    auto* image = object->AddComponent<UI::Image>();
    image->set_sprite(Resources::LoadSprite(sprite));
    image->type = UI::Image::Type::Sliced;
    image->set_color(color);
    return image;
}

// Shows where the game's configuration came from once it has been applied.
class ConfigStatus : public MonoBehaviour {
  public:
    Text* label = nullptr;

    // Polls instead of subscribing, and asks IsInstantiated first so that showing the status never
    // calls Instance before the manager exists. The label must be assigned before the first
    // update.
    void Update() override {
        auto* manager = Number::GameConfigManager::IsInstantiated()
                            ? Number::GameConfigManager::Instance()
                            : nullptr;
        std::string text = "Configuration: loading";
        // A server copy wins over the general "load done" flag. With that flag alone, a null
        // _config means that loading ended with nothing to use.
        if (manager && manager->successLoadRemoteConfig) {
            text = "Configuration: from the server";
        } else if (manager && manager->gameConfigManagerLoadDone) {
            text = manager->_config ? "Configuration: packaged copy" : "Configuration: none";
        }
        // The text is rebuilt on every update but handed to the label just when it differs, which
        // spares the label needless changes.
        if (label->text() != text)
            label->set_text(text);
    }
};

// Plays the merge of the tile row: each tile slides into its right neighbour, which
// punches and takes the next number, until one tile is left.
class TileRow : public MonoBehaviour {
  public:
    std::array<GameObject*, kTiles> tiles{};
    std::array<Vector2, kTiles> home{};
    Text* status = nullptr;
    std::function<void()> onMerge;

    void Play() {
        // Taps during a running merge are ignored, so a second sequence can't move the same tiles.
        // Once the sequence is over, Play starts again from a fresh row.
        if (playing_ && playing_->IsActive())
            return;
        Reset();
        auto sequence = DOTween::Sequence();
        // Four tiles give three merges, each 0.25 s of slide and fade followed by a 0.3 s punch,
        // 1.65 s in total. The row goes 2 2 4 8, then 4 4 8, then 8 8, then 16.
        for (int i = 0; i + 1 < kTiles; ++i) {
            RectTransform* from = tiles[i]->transform();
            RectTransform* into = tiles[i + 1]->transform();
            sequence->Append(DOAnchorPos(from, home[i + 1], 0.25f)->SetEase(Ease::InQuad));
            sequence->Join(DOFade(tiles[i]->GetComponent<UI::Image>(), 0, 0.25f));
            // Runs when the slide ends and before the punch, so the neighbour already shows its
            // new number as it punches. The index is captured by value because the loop is long
            // over by then. For i = 1, tile 2 gets power 2 and shows "8", equal to tile 3.
            sequence->AppendCallback([this, i] {
                tiles[i]->SetActive(false);
                SetNumber(i + 1, i + 1);
                if (onMerge)
                    onMerge();
            });
            sequence->Append(DOPunchScale(into, {0.25f, 0.25f, 0}, 0.3f, 8, 0.6f));
        }
        // Placed at time zero, it replaces the prompt that Reset has just written.
        sequence->InsertCallback(0.0f, [this] { status->set_text("Merging..."); });
        sequence->AppendCallback(
            [this] { status->set_text("<color=#ffd54f>16!</color> Tap Reset"); });
        // The tag lets Reset find and kill this sequence through the game object.
        sequence->SetTarget(gameObject());
        playing_ = sequence;
    }

    // Serves as first set-up, as the Reset button's action and as the start of Play. The tiles,
    // home positions and status label must all be set before it is called.
    void Reset() {
        // Comes first, since a sequence still running would go on moving and fading the tiles
        // after they were put back.
        DOTween::Kill(gameObject());
        for (int i = 0; i < kTiles; ++i) {
            tiles[i]->SetActive(true);
            tiles[i]->transform()->set_anchoredPosition(home[i]);
            // A punch killed midway leaves the tile at an odd scale.
            tiles[i]->transform()->set_localScale({1, 1, 1});
            // Brings back full alpha after a fade. It must precede SetNumber, which replaces the
            // colour but keeps the alpha it finds.
            tiles[i]->GetComponent<UI::Image>()->set_color(Color::white());
            SetNumber(i, i == 0 ? 0 : i - 1);  // 2 2 4 8: each merge makes the next pair
        }
        status->set_text("Tap <color=#ffd54f>Play</color> to merge the row");
    }

    // The power wraps at the end of the tables, so 5 would show "2" again. Powers start at 0;
    // negative ones are not expected.
    void SetNumber(int tile, int power) {
        auto* image = tiles[tile]->GetComponent<UI::Image>();
        Color color = kTileColors[power % kTileColors.size()];
        color.a = image->color().a;
        image->set_color(color);
        tiles[tile]->GetComponentInChildren<Text>()->set_text(kLabels[power % kLabels.size()]);
    }

  private:
    std::shared_ptr<Tween> playing_;
};

GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                       Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, {0.5f, 0.5f}, position, {360, 150});
    AddImage(object, "Demo/Button");
    object->AddComponent<Button>();
    Text* text = AddText(object, "Label", label, 60, TextAnchor::MiddleCenter, "title");
    text->set_color(Color::FromRgba8(0x3e, 0x27, 0x23));
    return object;
}

}  // namespace

GameObject* BuildDemoScene(AudioDevice& audio) {
    // Must come before the first LoadSprite call below, which looks these names up.
    RegisterSprites();
    const SoundId click =
        audio.LoadSoundFromMemory(SoundSynth::Wav(SynthVoice{SynthVoice::Wave::Triangle, 660, 990,
                                                             0.09f, 0.003f, 0.05f, 0.5f}),
                                  "click");
    const SoundId merge = audio.LoadSoundFromMemory(
        SoundSynth::Wav(SynthVoice{SynthVoice::Wave::Sine, 440, 880, 0.18f, 0.005f, 0.1f, 0.55f}),
        "merge");
    // Shared ownership keeps the flag alive in the handlers after this function returns. It starts
    // true to agree with the "Sound: on" label.
    auto soundOn = std::make_shared<bool>(true);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    canvasObject->AddComponent<GraphicRaycaster>();

    GameObject* background = GameObject::Create("Background", canvasObject);
    background->transform()->StretchToParent();
    auto* backgroundImage = background->AddComponent<UI::Image>();
    backgroundImage->set_sprite(Resources::LoadSprite("Demo/Background"));
    backgroundImage->raycastTarget = false;

    GameObject* demo = GameObject::Create("Demo", canvasObject);
    demo->transform()->StretchToParent();

    GameObject* titleBox = GameObject::Create("Title", demo);
    Place(titleBox, {0.5f, 1}, {0, -220}, {1000, 160});
    AddText(titleBox, "Text", "Number Merge", 110, TextAnchor::MiddleCenter, "title");
    GameObject* subtitleBox = GameObject::Create("Subtitle", demo);
    Place(subtitleBox, {0.5f, 1}, {0, -330}, {1000, 80});
    AddText(subtitleBox, "Text", "an engine demo", 46, TextAnchor::MiddleCenter)
        ->set_color(Color(1, 1, 1, 0.7f));

    GameObject* configBox = GameObject::Create("Config", demo);
    Place(configBox, {0.5f, 1}, {0, -400}, {1000, 60});
    auto* configStatus = configBox->AddComponent<ConfigStatus>();
    configStatus->label = AddText(configBox, "Text", "", 36, TextAnchor::MiddleCenter);
    configStatus->label->set_color(Color(1, 1, 1, 0.55f));

    // The tile row.
    GameObject* row = GameObject::Create("Tiles", demo);
    Place(row, {0.5f, 0.5f}, {0, 420}, {960, 240});
    auto* tileRow = row->AddComponent<TileRow>();
    for (int i = 0; i < kTiles; ++i) {
        GameObject* tile = GameObject::Create("Tile" + std::to_string(i), row);
        // Centres fall at -330, -110, 110 and 330, symmetric about the row's middle. Tiles 200
        // wide at steps of 220 leave gaps of 20.
        const Vector2 home{-330.0f + 220.0f * i, 0};
        Place(tile, {0.5f, 0.5f}, home, {200, 210});
        AddImage(tile, "Demo/Tile");
        AddText(tile, "Label", kLabels[0], 96, TextAnchor::MiddleCenter, "title");
        tileRow->tiles[i] = tile;
        tileRow->home[i] = home;
    }
    GameObject* statusBox = GameObject::Create("Status", demo);
    Place(statusBox, {0.5f, 0.5f}, {0, 230}, {1000, 90});
    tileRow->status = AddText(statusBox, "Text", "", 50, TextAnchor::MiddleCenter);
    // The audio device is held by reference here and in the button handlers, so it must outlive
    // the canvas.
    tileRow->onMerge = [&audio, merge, soundOn] {
        if (*soundOn)
            audio.Play(merge, 0.8f);
    };
    // Has to wait until the tiles, their homes and the status label are in place, because Reset
    // uses them all.
    tileRow->Reset();

    // Every script the texts are written in.
    GameObject* card = GameObject::Create("Languages", demo);
    Place(card, {0.5f, 0.5f}, {0, -170}, {920, 520});
    AddImage(card, "Demo/Card")->raycastTarget = false;
    const std::array<const char*, 6> lines = {
        "Merge equal numbers!",
        "Ghép các số giống nhau!",
        // Arabic arrives shaped into presentation forms, in display order.
        "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3  \u0031\u0032\u0033",
        "合并相同的数字！",
        "同じ数字を合わせよう",
        "รวมตัวเลขที่เหมือนกัน",
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        GameObject* line = GameObject::Create("Line" + std::to_string(i), card);
        // Six lines run from -60 to -460 inside a card 520 high. A seventh would land at -540,
        // below the card, so more lines need a taller card or a smaller step.
        Place(line, {0.5f, 1}, {0, -60.0f - 80.0f * i}, {860, 80});
        AddText(line, "Text", lines[i], 50, TextAnchor::MiddleCenter);
    }

    // Controls.
    GameObject* buttons = GameObject::Create("Buttons", demo);
    Place(buttons, {0.5f, 0}, {0, 420}, {1000, 200});
    GameObject* play = MakeButton(buttons, "Play", "Play", {-200, 0});
    auto* breathing = play->AddComponent<KozuGames::Utils::ImageAnim>();
    breathing->currAnimType = KozuGames::Utils::AnimType::HuXi;
    breathing->animValue = 1.06f;
    // The click sounds even when Play then returns early because a merge is under way.
    play->GetComponent<Button>()->onClick.AddListener([tileRow, &audio, click, soundOn] {
        if (*soundOn)
            audio.Play(click);
        tileRow->Play();
    });
    GameObject* reset = MakeButton(buttons, "Reset", "Reset", {200, 0});
    reset->GetComponent<Button>()->onClick.AddListener([tileRow, &audio, click, soundOn] {
        if (*soundOn)
            audio.Play(click);
        tileRow->Reset();
        // The row is already reset at this point, so a failed toast is just logged and doesn't
        // escape the tap handler.
        try {
            KozuGames::android::GamePlugin::showToast("The row is back to 2 2 4 8");
        } catch (const std::exception& e) {
            Debug::LogError(std::string("showToast: ") + e.what());
        }
    });

    GameObject* sound = GameObject::Create("Sound", demo);
    Place(sound, {0.5f, 0}, {0, 230}, {420, 110});
    AddImage(sound, "Demo/Card");
    auto* toggle = sound->AddComponent<Toggle>();
    Text* soundLabel = AddText(sound, "Label", "Sound: on", 50, TextAnchor::MiddleCenter);
    // The other handlers read the flag at the moment they would play, so a change affects the next
    // sound and doesn't cut off one already playing.
    toggle->onValueChanged.AddListener([soundLabel, soundOn](bool on) {
        *soundOn = on;
        soundLabel->set_text(on ? "Sound: on" : "Sound: off");
    });

    GameObject* fps = GameObject::Create("Fps", canvasObject);
    Place(fps, {0, 0}, {130, 50}, {240, 60});
    AddText(fps, "Text", "", 36, TextAnchor::MiddleLeft)->set_color(Color(1, 1, 1, 0.5f));
    // The component goes on the child that holds the Text, found by the name given to AddText just
    // above; renaming one means renaming both.
    fps->Find("Text")->AddComponent<KozuGames::Utils::FpsDisplay>();
    return canvasObject;
}

}  // namespace app

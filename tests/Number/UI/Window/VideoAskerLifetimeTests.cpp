// A window that asked for a rewarded video and is destroyed before the video ends: its
// reward is dropped, not run on freed memory, and the game plays on.
#include <algorithm>
#include <ostream>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Storage/FileUtil.h"
#include "Number/Item/NumberItem.h"
#include "Number/UI/Window/BgMold.h"
#include "Number/UI/Window/LevelUpWindow.h"
#include "Number/UI/Window/NewNumberWindow.h"
#include "Number/UI/Window/SetMoldWindow.h"
#include "WindowScene.h"

namespace Number::testing {
namespace {

struct AskerCase {
    const char* name;
    WindowType asker;
    WindowType survivor;  // a window that asks afterwards and lives to be paid
};

void PrintTo(const AskerCase& c, std::ostream* out) {
    *out << c.name;
}

class VideoAskerLifetimeTest : public WindowScene, public ::testing::WithParamInterface<AskerCase> {
  protected:
    VideoAskerLifetimeTest() : WindowScene(true) {}

    // Opens the window and taps its video button.
    void AskForVideo(WindowType type) {
        switch (type) {
            case WindowType::NewNumber:
                data->gameConfig.set_HighestId(8);
                Open<NewNumberWindow>(type);
                Tap("NewNumberWindow/Content/Y");
                break;
            case WindowType::LevelUp:
                data->gameConfig.set_Level(1);
                Open<LevelUpWindow>(type);
                Tap("LevelUpWindow/Content/Y");
                break;
            case WindowType::SetMold:
                Open<SetMoldWindow>(type);
                Tap("SetMoldWindow/Content/Card/Items/Item2");
                Seconds(0.3);
                Tap("SetMoldWindow/Content/Y");
                break;
            case WindowType::Revive:
                view->ShowWindow(type);
                Seconds(1);
                Tap("ReviveWindow/Content/Look");
                break;
            default:
                FAIL() << "no video button";
        }
    }

    // Destroys the window and takes it out of the screen list, as a scene teardown would.
    void DestroyWindow(WindowType type) {
        WindowBase* window = view->GetWindow(type);
        std::erase(view->windows, window);
        engine::GameObject::Destroy(window->gameObject());
        Frames(1);  // freed at the end of the frame
    }

    struct Snapshot {
        int gold;
        bool newGamePlay;
        std::string unlocked;
        std::vector<int> board;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot snapshot{Gold(),
                          data->gameConfig.IsNewGamePlay(),
                          engine::FileUtil::ReadAllText(BgMold::FilePath()).value_or(""),
                          {}};
        for (int cell = 0; cell < 25; ++cell) {
            NumberItem* tile = game->TileAt(cell);
            snapshot.board.push_back(tile ? tile->id() : 0);
        }
        return snapshot;
    }
};

TEST_P(VideoAskerLifetimeTest, AVideoEndingAfterItsWindowIsGonePaysNothing) {
    auto ads = UseReadyAds();
    AskForVideo(GetParam().asker);
    ASSERT_EQ(ads->placements.size(), 1u);
    DestroyWindow(GetParam().asker);
    const Snapshot before = Take();

    ads->Finish();
    Seconds(1);
    EXPECT_EQ(Take(), before);
    EXPECT_FALSE(view->WindowOpen());

    // The facade still serves a window that lives.
    AskForVideo(GetParam().survivor);
    ASSERT_EQ(ads->placements.size(), 2u);
    ads->Finish();
    EXPECT_EQ(Gold(), before.gold + 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, VideoAskerLifetimeTest,
    ::testing::Values(AskerCase{"NewNumber", WindowType::NewNumber, WindowType::LevelUp},
                      AskerCase{"LevelUp", WindowType::LevelUp, WindowType::NewNumber},
                      AskerCase{"SetMold", WindowType::SetMold, WindowType::NewNumber},
                      AskerCase{"Revive", WindowType::Revive, WindowType::LevelUp}));

}  // namespace
}  // namespace Number::testing

/*
 * Checks when lifecycle hooks run, how destroying and deactivating objects affects them, and how
 * the object tree handles paths, parents and unloading. A Recorder adds its object's name and the
 * hook to the global g_calls, and tests compare that list whole, so a missing, extra or misplaced
 * call fails. Frames from SceneFixture drives the loop; hooks that show up without it ran directly
 * inside the call that caused them.
 */
#include <string>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"
#include "SceneFixture.h"

namespace engine {
namespace {

// One list for all recorders, so the order of calls between objects can be seen too.
std::vector<std::string> g_calls;

class Recorder : public MonoBehaviour {
  public:
    void Awake() override { g_calls.push_back(name() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(name() + ".Start"); }
    // Counted and not listed, because the number of fixed steps in a frame depends on its length
    // and would upset the exact lists.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { g_calls.push_back(name() + ".Update"); }
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
    int fixedUpdates = 0;
};

class LifecycleTest : public SceneFixture {
  protected:
    // Teardown of the previous test's scene can call hooks after its last check; without clearing,
    // they would lead this test's list.
    LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInUnityOrder) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    GameObject::Destroy(a);
    EXPECT_TRUE(a->IsAlive());  // deferred to the end of the frame
    Frames(1);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    // The child's own flag is on, but its parent is inactive, so even Awake has to wait.
    child->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update",
                                                 "c.LateUpdate"}));
    g_calls.clear();
    parent->SetActive(false);
    // OnDisable comes straight from SetActive, with no frame in between.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotUpdate) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    r->set_enabled(false);
    Frames(1);
    // Disabling before the first frame also holds back Start, which is missing here.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowTime) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    struct Case {
        double dt;
        int frames;
        int steps;
    };
    // 60 fps: 50 steps a second; 25 fps: 2 steps a frame; 100 fps: one every other frame.
    for (Case c : {Case{1.0 / 60, 60, 50}, Case{0.04, 10, 20}, Case{0.01, 10, 5}}) {
        // The counter is reset but the clock is not, so time left over from one case would run
        // into the next. Each case covers a whole number of 0.02 s steps: 10 frames of 0.04 s make
        // 0.4 s, or 20 steps.
        r->fixedUpdates = 0;
        Frames(c.frames, c.dt);
        EXPECT_EQ(r->fixedUpdates, c.steps) << "dt " << c.dt;
    }
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsSafe) {
    class SelfDestroyer : public MonoBehaviour {
      public:
        // The object goes away while its own Update is still running, so the loop must not touch
        // it afterwards.
        void Update() override { GameObject::DestroyImmediate(gameObject()); }
    };
    GameObject* a = GameObject::Create("a");
    a->AddComponent<SelfDestroyer>();
    // The pointer must not be used once the object is destroyed; the watch can still be asked.
    LifeWatch watch = a->Watch();
    Frames(2);
    EXPECT_FALSE(watch.Alive());
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(LifecycleTest, PathsAndParenting) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas);
    GameObject* button = GameObject::Create("Button", panel);
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
    EXPECT_EQ(GameObject::FindByPath("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::FindByPath("/Canvas/Panel"), panel);
    // Find starts at the object it is called on, so the path leaves out "Canvas".
    EXPECT_EQ(canvas->Find("Panel/Missing"), nullptr);
    canvas->SetParent(button);  // a cycle: refused
    EXPECT_EQ(canvas->parent(), nullptr);
    button->SetParent(canvas);
    // The panel is already child 0, so a newly attached object goes to the end.
    EXPECT_EQ(button->GetSiblingIndex(), 1);
    button->SetAsFirstSibling();
    EXPECT_EQ(canvas->GetChild(0), button);
}

TEST_F(LifecycleTest, UnloadKeepsPersistentRoots) {
    GameObject* keep = GameObject::Create("keep");
    GameObject* child = GameObject::Create("child", keep);
    GameObject::DontDestroyOnLoad(child);  // marks its root
    GameObject::Create("drop");
    scene.UnloadNonPersistent();
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0].get(), keep);
}

}  // namespace
}  // namespace engine

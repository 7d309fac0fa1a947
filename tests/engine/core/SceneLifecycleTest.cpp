/*
 * Pins down the exact order in which a scene calls component and system hooks while objects are
 * created, switched on and off, updated and destroyed. Recorder components append "label:Hook"
 * lines to the fixture's log through a global pointer; the tests play frames and compare that log
 * with a full list, so an extra or missing call fails as surely as a misplaced one. Creation
 * already writes lines of its own, so tests interested in later hooks clear the log first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

// Points at the running fixture's log between SetUp and TearDown and is null otherwise. Rec checks
// for null, but the systems further down write through it directly, so they may only run inside
// this fixture.
std::vector<std::string>* g_Log = nullptr;

// Records every hook, as "name:Hook".
class Recorder : public Component {
public:
    std::string label;
    // Each runs after the hook's own line is logged, so whatever it sets off shows up later in the
    // log than the hook itself.
    std::function<void(Recorder&)> onUpdate, onStart, onAwake;
    void Rec(const char* hook) {
        if (g_Log) g_Log->push_back(label + ":" + hook);
    }
    void Awake() override {
        Rec("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override {
        Rec("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

class SceneLifecycle : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        g_Log = &log;
    }
    void TearDown() override {
        // The base goes first while g_Log still points at a live vector, so a hook fired by that
        // teardown can still write its line. The pointer is cleared last because the log dies with
        // the fixture.
        HeadlessScene::TearDown();
        g_Log = nullptr;
    }
    Recorder& Make(const std::string& label, Transform* parent = nullptr) {
        // Holds Awake back until the function returns, by which time the label is set; without it
        // the first line would be logged under an empty label.
        Scene::CreationScope pass(scene());
        auto& go = scene().CreateGameObject(label, parent);
        auto& r = go.AddComponent<Recorder>();
        r.label = label;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(SceneLifecycle, CreationPassDefersAwakeUntilFieldsAreSetAndStartWaitsForNextFrame) {
    {
        Scene::CreationScope pass(scene());
        auto& go = scene().CreateGameObject("a");
        auto& r = go.AddComponent<Recorder>();
        // Logs the label as if it were a hook name, so the expected "a:a" line shows that Awake
        // saw the value assigned after AddComponent.
        r.onAwake = [](Recorder& self) { self.Rec(self.label.c_str()); };
        r.label = "a";  // set after AddComponent: Awake must see it
        EXPECT_TRUE(log.empty());
    }
    // Closing the pass is enough to run Awake and OnEnable; no frame has been played yet, and
    // Start is still owed.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:a", "a:OnEnable"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneLifecycle, ObjectCreatedDuringUpdateStartsOnTheNextFrameBeforeItsFirstUpdate) {
    auto& spawner = Make("spawner");
    bool spawned = false;
    spawner.onUpdate = [&](Recorder&) {
        // Keeps it to one child: the second frame updates the spawner again and would otherwise
        // add another.
        if (spawned) return;
        spawned = true;
        // Make opens and closes its own creation pass inside this update, which is why the child's
        // Awake and OnEnable land between the spawner's Update and LateUpdate.
        Make("child");
    };
    Frames(1);
    // Created mid-frame: Awake/OnEnable at once, no Update this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"spawner:Awake", "spawner:OnEnable", "spawner:Start", "spawner:Update",
                                             "child:Awake", "child:OnEnable", "spawner:LateUpdate"}));
    log.clear();
    Frames(1);
    // The child's Start comes ahead of the whole update walk, even of the older spawner's Update.
    EXPECT_EQ(log, (std::vector<std::string>{"child:Start", "spawner:Update", "child:Update", "spawner:LateUpdate",
                                             "child:LateUpdate"}));
}

// Components switched on or off between frames, or by an earlier update of the same walk, are updated (or
// not) from the very next one of them the walk reaches.
TEST_F(SceneLifecycle, UpdatesFollowEverySwitchBetweenFramesAndWithinTheWalk) {
    struct Case {
        const char* what;
        // True makes the change from a's Update, with x still ahead in the same walk; false makes
        // it between two frames.
        bool withinTheWalk;
        // Empty where x should begin switched on. Otherwise it puts x in the opposite state one
        // full frame ahead, so that the change has something to undo.
        std::function<void(Recorder&)> before;  // the frame before
        std::function<void(Recorder&)> change;
        bool xUpdated;
    };
    const Case cases[] = {
        {"disabled", false, {}, [](Recorder& x) { x.SetEnabled(false); }, false},
        {"deactivated", false, {}, [](Recorder& x) { x.gameObject().SetActive(false); }, false},
        {"disabled by an earlier update", true, {}, [](Recorder& x) { x.SetEnabled(false); }, false},
        {"deactivated by an earlier update", true, {}, [](Recorder& x) { x.gameObject().SetActive(false); }, false},
        {"enabled again by an earlier update", true, [](Recorder& x) { x.SetEnabled(false); },
         [](Recorder& x) { x.SetEnabled(true); }, true},
        {"activated again by an earlier update", true, [](Recorder& x) { x.gameObject().SetActive(false); },
         [](Recorder& x) { x.gameObject().SetActive(true); }, true},
        {"destroyed by an earlier update", true, {}, [this](Recorder& x) { scene().Destroy(x.gameObject()); }, false},
    };
    // Keeps the lines ending in "Update", which takes in LateUpdate too, and empties the log, so
    // each call covers only the frames since the last one.
    auto updates = [&] {
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.ends_with("Update")) out.push_back(line);
        log.clear();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder& a = Make("a");
        Recorder& x = Make("x");
        Recorder& z = Make("z");
        // Refs rather than plain references, because one case destroys x and the cleanup must be
        // able to tell that it is gone.
        const Ref<Recorder> all[] = {&a, &x, &z};
        Frames(1);
        if (c.before) c.before(x);
        Frames(1);
        // The result is dropped on purpose: the call only empties the log before the frame under
        // test.
        updates();
        if (c.withinTheWalk) a.onUpdate = [&](Recorder&) { c.change(x); };
        else c.change(x);
        Frames(1);
        // Stops the change from being made again in the frame after, when x may already have been
        // destroyed.
        a.onUpdate = {};
        const std::vector<std::string> expected =
            c.xUpdated ? std::vector<std::string>{"a:Update", "x:Update", "z:Update", "a:LateUpdate", "x:LateUpdate", "z:LateUpdate"}
                       : std::vector<std::string>{"a:Update", "z:Update", "a:LateUpdate", "z:LateUpdate"};
        EXPECT_EQ(updates(), expected);
        Frames(1);
        EXPECT_EQ(updates(), expected) << "the frame after";
        for (const Ref<Recorder>& r : all)
            if (r) scene().Destroy(r->gameObject());
        // Destroy is deferred, so a frame has to pass before the next case starts with an empty
        // scene; the hooks logged on the way out are then dropped.
        Frames(1);
        log.clear();
    }
}

// Systems hear only the frame hooks they override, in the order they were made; one made by a hook joins the
// walk of that hook at once.
class LaterSystem : public SceneSystem {
public:
    void OnInput() override { g_Log->push_back("later:Input"); }
    void OnRender() override { g_Log->push_back("later:Render"); }
};
class EarlySystem : public SceneSystem {
public:
    void OnInput() override {
        g_Log->push_back("early:Input");
        // Looks before making, so the second frame finds the system from the first and does not
        // ask for another.
        if (!m_Scene->FindSystem<LaterSystem>()) m_Scene->System<LaterSystem>();
    }
    void OnTweens() override { g_Log->push_back("early:Tweens"); }
};

TEST_F(SceneLifecycle, SystemsHearTheirOwnHooksAndOneMadeByAHookJoinsAtOnce) {
    scene().System<EarlySystem>();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"early:Input", "later:Input", "early:Tweens", "later:Render", "early:Input",
                                             "later:Input", "early:Tweens", "later:Render"}));
}

TEST_F(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsEmptyAfterwards) {
    auto& victim = Make("victim");
    auto& killer = Make("killer");
    Ref<Recorder> ref(victim);
    Ref<GameObject> goRef(victim.gameObject());
    killer.onUpdate = [&](Recorder&) {
        if (goRef) scene().Destroy(*goRef);
    };
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // Once marked, the victim takes no further part in the frame; it goes at the end of it.
    std::vector<std::string> tail(log.end() - 5, log.end());
    // The victim is older than the killer, so its Update has already run when it is marked. Its
    // LateUpdate is missing from the list, while OnDisable and OnDestroy come only after the
    // killer's LateUpdate.
    EXPECT_EQ(tail, (std::vector<std::string>{"victim:Update", "killer:Update", "killer:LateUpdate", "victim:OnDisable",
                                              "victim:OnDestroy"}));
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), &killer);
}

TEST_F(SceneLifecycle, DestroyingAParentDestroysChildrenAndDestroyInsideOnDestroyIsHandled) {
    auto& parent = Make("parent");
    auto& child = Make("child", &parent.transform());
    auto& other = Make("other");
    Ref<Recorder> c(child), o(other);
    parent.onUpdate = [&](Recorder&) {};
    // Queues another object for destruction while the scene is already busy destroying this one.
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next) scene().Destroy(*next);
        }
    };
    parent.gameObject().AddComponent<Chain>().next = Ref<GameObject>(other.gameObject());
    scene().Destroy(parent.gameObject());
    // One frame must clear everything: the child goes with its parent, and other, queued only
    // during the parent's OnDestroy, still goes in the same frame.
    Frames(1);
    EXPECT_FALSE(c);
    EXPECT_FALSE(o);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, ActivationRunsEnableAndDisableThroughTheHierarchy) {
    auto& parent = Make("p");
    auto& child = Make("c", &parent.transform());
    // Switched off on its own before the parent is, so the parent's deactivation finds nothing to
    // disable here and logs only its own line.
    child.gameObject().SetActive(false);
    Frames(1);
    log.clear();
    parent.gameObject().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable"}));
    child.gameObject().SetActive(true);  // parent still inactive: not active in the scene
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_EQ(log.size(), 1u);
    parent.gameObject().SetActive(true);
    // The child's own switch was already on again, so activating the parent enables both, parent
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "p:OnEnable", "c:OnEnable"}));
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

TEST_F(SceneLifecycle, ComponentsOnObjectsCreatedInactiveAwakeOnFirstActivation) {
    auto& go = scene().CreateGameObject("late");
    // Made inactive before the component is added, so AddComponent has no active object on which
    // to run Awake.
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    r.label = "late";
    Frames(2);
    EXPECT_TRUE(log.empty());
    go.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
}

TEST_F(SceneLifecycle, FindObjectOfTypeWalksCreationOrderAndSkipsInactive) {
    auto& a = Make("a");
    auto& b = Make("b");
    a.gameObject().SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), &b);
    // Passing true lets inactive objects count, and a, being older than b, is then found first.
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(true), &a);
    EXPECT_EQ(scene().Find("b"), &b.gameObject());
}

TEST_F(SceneLifecycle, PrefabInstantiateRunsAwakeAfterTheWholeTreeIsBuilt) {
    Prefab prefab("Thing", [](Scene& s) -> GameObject& {
        auto& root = s.CreateGameObject("Thing");
        auto& kid = s.CreateGameObject("Kid", &root.transform());
        auto& r = kid.AddComponent<Recorder>();
        r.onAwake = [](Recorder& self) {
            // The root exists and is the parent at Awake time.
            self.Rec(self.transform().parent() ? "has-parent" : "orphan");
        };
        r.label = "kid";
        kid.transform().SetLocalPosition({1, 0, 0});
        return root;
    });
    auto& holder = scene().CreateGameObject("holder");
    holder.transform().SetPosition({10, 0, 0});
    GameObject& copy = scene().Instantiate(prefab, &holder.transform());
    // The "kid:" prefix also shows that Awake waited for the builder, since the label is set after
    // AddComponent.
    EXPECT_EQ(log, (std::vector<std::string>{"kid:Awake", "kid:has-parent", "kid:OnEnable"}));
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    EXPECT_EQ(copy.sourcePrefab(), prefab);
    // The holder's 10, the root's 0 and the kid's local 1 add up to 11.
    EXPECT_FLOAT_EQ(copy.transform().Find("Kid")->position().x, 11.0f);
}

}  // namespace

namespace {

TEST_F(SceneLifecycle, QueuedDestroysSurviveTheirTargetGoingFirst) {
    // A component queued for destruction whose object is then destroyed at once, and an object queued twice
    // over through its parent: each OnDestroy runs exactly once and nothing is touched after release.
    auto& parent = Make("parent");
    auto& child = Make("child", &parent.transform());
    auto& loner = Make("loner");
    scene().Destroy(loner);  // the component alone
    // Releases the object while its component is still in the destroy queue; the frame below then
    // meets an entry whose target has gone.
    scene().DestroyImmediate(loner.gameObject());
    scene().Destroy(child.gameObject());
    scene().Destroy(parent.gameObject());
    Frames(1);
    int destroys = 0;
    for (const auto& line : log)
        if (line.find(":OnDestroy") != std::string::npos) ++destroys;
    // One Recorder each on parent, child and loner. A count of 4 would mean that a queued
    // duplicate had run its hook again.
    EXPECT_EQ(destroys, 3);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

}  // namespace

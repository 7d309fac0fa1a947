#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

// Hooks that reach into the scene while it is tearing something down, or while a routine is being started:
// whatever they leave behind must not outlive what it belongs to.

namespace {

class Hooks : public Component {
public:
    std::function<void()> onDisable, onDestroy;
    int calls = 0;
    void Touch() { ++calls; }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

class TeardownReentrancy : public testsupport::HeadlessScene {};

TEST_F(TeardownReentrancy, InvokeOnAnAlreadyReleasedComponentFromALaterOnDestroyNeverRuns) {
    // The child's OnDestroy runs after its parent's component has been torn down: a delayed call it asks of
    // the parent would otherwise fire after the parent is freed.
    auto& parent = scene().CreateGameObject("parent").AddComponent<Hooks>();
    auto& child = scene().CreateGameObject("child", &parent.transform()).AddComponent<Hooks>();
    Hooks* p = &parent;
    int fired = 0;
    child.onDestroy = [p, &fired] {
        p->Invoke("Late", 0.0f, [p, &fired] {
            ++fired;
            p->Touch();
        });
    };
    scene().Destroy(parent.gameObject());
    Frames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(TeardownReentrancy, ObjectCreatedUnderADyingObjectByItsHooksGoesWithIt) {
    // An OnDisable/OnDestroy that parents something new under the dying tree (a fragment, a fading label):
    // the newcomer must go too, with its own hooks, rather than be left hanging off a freed parent.
    struct Case {
        const char* hook;
        bool immediate;
    };
    int lateDestroyed = 0;
    for (const Case& c : {Case{"OnDisable", false}, Case{"OnDestroy", false}, Case{"OnDestroy", true}}) {
        SCOPED_TRACE(std::string(c.hook) + (c.immediate ? " immediate" : " deferred"));
        RestartScene();
        lateDestroyed = 0;
        auto& root = scene().CreateGameObject("root");
        auto& dying = scene().CreateGameObject("dying", &root.transform()).AddComponent<Hooks>();
        auto spawn = [this, &root, &lateDestroyed] {
            auto& late = scene().CreateGameObject("late", &root.transform()).AddComponent<Hooks>();
            late.onDestroy = [&lateDestroyed] { ++lateDestroyed; };
        };
        (std::string(c.hook) == "OnDisable" ? dying.onDisable : dying.onDestroy) = spawn;
        if (c.immediate) scene().DestroyImmediate(root);
        else {
            scene().Destroy(root);
            Frames(1);
        }
        EXPECT_EQ(scene().ObjectCount(), 0u);
        EXPECT_EQ(lateDestroyed, 1);
        EXPECT_EQ(scene().Find("late"), nullptr);
        Frames(1);
    }
}

TEST_F(TeardownReentrancy, ReleasingAnObjectInsideAnOpenCreationPassDropsItsPendingAwake) {
    int awoken = 0;
    struct Counter : Component {
        int* n = nullptr;
        void Awake() override { ++*n; }
    };
    {
        Scene::CreationScope pass(scene());
        auto& doomed = scene().CreateGameObject("doomed");
        doomed.AddComponent<Counter>().n = &awoken;
        auto& kept = scene().CreateGameObject("kept");
        kept.AddComponent<Counter>().n = &awoken;
        scene().DestroyImmediate(doomed);
    }
    EXPECT_EQ(awoken, 1);
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

TEST_F(TeardownReentrancy, AChildLeavingItsParentInOnDisableDoesNotHideASiblingFromTheDeactivation) {
    // A pooled piece that goes back to its pool when disabled: the siblings after it must still be
    // deactivated (and told so), not skipped because the list moved under the walk.
    auto& parent = scene().CreateGameObject("parent");
    auto& pool = scene().CreateGameObject("pool");
    auto& leaver = scene().CreateGameObject("leaver", &parent.transform()).AddComponent<Hooks>();
    auto& sibling = scene().CreateGameObject("sibling", &parent.transform()).AddComponent<Hooks>();
    int siblingDisabled = 0;
    leaver.onDisable = [&] { leaver.transform().SetParent(&pool.transform(), false); };
    sibling.onDisable = [&] { ++siblingDisabled; };
    parent.SetActive(false);
    EXPECT_FALSE(sibling.gameObject().activeInHierarchy());
    EXPECT_EQ(siblingDisabled, 1);
    EXPECT_TRUE(leaver.gameObject().activeInHierarchy());  // it lives under the pool now
}

Routine Finishes() { co_return; }
Routine ClearsThenFinishes(Scene& scene, int& ran) {
    scene.ClearForLoad();
    ++ran;
    co_return;
}
Routine ClearsThenWaits(Scene& scene, int& ran) {
    scene.ClearForLoad();
    co_await NextFrame();
    ++ran;
}

TEST_F(TeardownReentrancy, RoutineThatLoadsASceneBeforeItsFirstWaitIsStillTrackedToItsEnd) {
    // Started outside the frame walk (a click handler, an Awake), a routine whose first stretch clears the
    // scene compacts the routine list under its own start: its entry must still be found and settled.
    for (bool waits : {false, true}) {
        SCOPED_TRACE(waits ? "waits after the load" : "ends in its first stretch");
        RestartScene();
        auto& keeper = scene().CreateGameObject("keeper");
        keeper.SetDontDestroyOnLoad(true);
        auto& host = keeper.AddComponent<Hooks>();
        scene().CreateGameObject("level");
        host.StartCoroutine(Finishes());  // leaves a settled entry ahead of the next one
        int ran = 0;
        host.StartCoroutine(waits ? ClearsThenWaits(scene(), ran) : ClearsThenFinishes(scene(), ran));
        Frames(3);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(scene().RunningRoutineCount(), 0u);
        EXPECT_EQ(scene().ObjectCount(), 1u);
    }
}

}  // namespace

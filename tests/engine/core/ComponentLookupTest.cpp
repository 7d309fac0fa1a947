/*
 * Checks that answers about components stay right while the scene around them changes. Small
 * classes with a shared base and an unrelated interface are added to objects in a headless scene,
 * then looked up by type and driven for a number of frames. Later tests change parents, bodies and
 * groups between queries, so an outdated remembered answer would show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

// Not derived from Component, so a lookup by this type has to cross from a component to an
// unrelated base of the same object.
class IHasLabel {
public:
    virtual ~IHasLabel() = default;
    virtual std::string Label() const = 0;
};

class Base : public Component {
public:
    // Not owned. While it is null Update records nothing, and a log that is set must outlive the
    // frames that run.
    std::vector<std::string>* log = nullptr;
    void Update() override {
        if (log) log->push_back(name() + ":Update");
    }
};
// Has no Update of its own: the base's must still run for it every frame.
class Derived : public Base, public IHasLabel {
public:
    std::string Label() const override { return "derived"; }
};
class Other : public Component {
public:
    void LateUpdate() override { ++lateUpdates; }
    int lateUpdates = 0;
};

class ComponentLookup : public testsupport::HeadlessScene {};

TEST_F(ComponentLookup, FindsByOwnClassByBaseAndByInterfaceAndSkipsTheRest) {
    GameObject& go = scene().CreateGameObject("o");
    Other& other = go.AddComponent<Other>();
    Derived& derived = go.AddComponent<Derived>();
    // Twice each: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go.GetComponent<Other>(), &other);
        EXPECT_EQ(go.GetComponent<Derived>(), &derived);
        EXPECT_EQ(go.GetComponent<Base>(), &derived);
        EXPECT_EQ(go.GetComponent<const Base>(), &derived);
        EXPECT_EQ(go.GetComponent<IHasLabel>(), static_cast<IHasLabel*>(&derived));
        EXPECT_EQ(go.GetComponent<IHasLabel>()->Label(), "derived");
        // The transform is itself a component and is found ahead of the two added above.
        EXPECT_EQ(go.GetComponent<Component>(), static_cast<Component*>(&go.transform()));
        EXPECT_EQ(go.GetComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(other.As<IHasLabel>(), nullptr);
        EXPECT_EQ(derived.As<Other>(), nullptr);
    }
    std::vector<Base*> bases;
    go.GetComponents<Base>(bases);
    EXPECT_EQ(bases, std::vector<Base*>{&derived});
}

TEST_F(ComponentLookup, AnInheritedUpdateRunsAndOnlyOwnHooksAreWalked) {
    std::vector<std::string> log;
    Derived& d = scene().CreateGameObject("d").AddComponent<Derived>();
    d.log = &log;
    Other& o = scene().CreateGameObject("o").AddComponent<Other>();
    Frames(2);
    // One entry per frame: the inherited Update runs once, not once for each class in the
    // hierarchy.
    EXPECT_EQ(log, (std::vector<std::string>{"d:Update", "d:Update"}));
    EXPECT_EQ(o.lateUpdates, 2);
}

TEST_F(ComponentLookup, StartStillComesForWhatIsEnabledOrActivatedLater) {
    std::vector<std::string> log;
    GameObject& go = scene().CreateGameObject("late");
    Derived& d = go.AddComponent<Derived>();
    d.log = &log;
    // Disabled before a frame has run, so Start stays due until the first frame after enabling.
    d.SetEnabled(false);
    Frames(3);  // several frames with nothing to start
    EXPECT_FALSE(d.HasStarted());
    d.SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(d.HasStarted());
    GameObject& sleeper = scene().CreateGameObject("sleeper");
    sleeper.SetActive(false);
    // Added while its object is inactive, the other way in which Start is held back.
    Derived& s = sleeper.AddComponent<Derived>();
    Frames(3);
    EXPECT_FALSE(s.HasStarted());
    sleeper.SetActive(true);
    Frames(1);
    EXPECT_TRUE(s.HasStarted());
}

TEST_F(ComponentLookup, ACollidersBodyFollowsReparentingAddingAndDestroying) {
    GameObject& a = scene().CreateGameObject("a");
    GameObject& b = scene().CreateGameObject("b");
    GameObject& child = scene().CreateGameObject("child", &a.transform());
    auto& collider = child.AddComponent<CircleCollider2D>();
    // Asked before a body exists, so the answers that follow must replace this null.
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    auto& bodyA = a.AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider.attachedRigidbody(), &bodyA);
    auto& bodyB = b.AddComponent<Rigidbody2D>();
    child.transform().SetParent(&b.transform());
    EXPECT_EQ(collider.attachedRigidbody(), &bodyB);
    // The body must disappear from the answer at once, before another frame runs.
    scene().Destroy(bodyB);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    Frames(1);
    auto& own = child.AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider.attachedRigidbody(), &own);
}

TEST_F(ComponentLookup, CanvasGroupAnswersFollowEveryChange) {
    GameObject& root = scene().CreateUIObject("root");
    GameObject& leaf = scene().CreateUIObject("leaf", &root.transform());
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    auto& group = root.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    group.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf));
    // A disabled group has no effect: alpha reads 1 again, though 0.5 was set and never changed.
    group.SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 1.0f);
    group.SetEnabled(true);
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(leaf));
    // Detaching the leaf frees it from the group, which is still enabled and still set to refuse
    // both.
    leaf.transform().SetParent(nullptr);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf));
}

}  // namespace

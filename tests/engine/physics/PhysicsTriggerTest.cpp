/*
 * Plays short scenes and compares the shared log that the trigger handlers write with the exact
 * lines expected. A line "a>b" means that object a was told of b, and since whole vectors are
 * compared, order and repeats count as much as content. Most tests follow one path: place objects,
 * run frames, clear the log where an earlier phase may have written to it, change something, run
 * on and compare.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;
using Lines = std::vector<std::string>;

namespace {

class PhysicsTriggers : public PhysicsScene {};

TEST_F(PhysicsTriggers, AnEntryReachesBothObjectsOnceAndAgainAfterLeaving) {
    auto& wall = Object("wall", {0, 1});
    // Spans y 0.75 to 1.25. At 6 units/s the bubble covers 2 units in 20 frames, so it ends beyond
    // the wall on the way up and back at its start on the way down.
    Box(wall, {4, 0.5f});
    auto& bubble = Bubble("bubble", {0, 0}, {0, 6});
    Frames(20);  // in, through and out
    EXPECT_EQ(log, (Lines{"wall>bubble", "bubble>wall"}));

    log.clear();
    bubble.GetComponent<Rigidbody2D>()->SetVelocity({0, -6});
    Frames(20);
    EXPECT_EQ(log, (Lines{"wall>bubble", "bubble>wall"}));
}

TEST_F(PhysicsTriggers, EntriesOfEveryStepComeBeforeUpdateInTheOrderTheContactsBegan) {
    // Made far to near: the order must come from the motion, not from creation.
    for (const char* name : {"far", "middle", "near"}) Object(name, {0, 0});
    scene().Find("far")->transform().SetPosition({0, 2.0f});
    scene().Find("middle")->transform().SetPosition({0, 1.25f});
    scene().Find("near")->transform().SetPosition({0, 0.5f});
    for (const char* name : {"far", "middle", "near"}) Box(*scene().Find(name), {3, 0.05f});
    auto& bubble = Bubble("bubble", {0, 0}, {0, 0}, 0.1f);
    Frames(1);
    log.clear();

    // Two steps per frame, 1.5 units per step: near and middle in the first step, far in the second.
    bubble.GetComponent<physicstest::TriggerLog>()->logUpdates = true;
    bubble.GetComponent<Rigidbody2D>()->SetVelocity({0, 90});
    // Doubles the game time of a frame, which makes the single frame below run two fixed steps: y
    // 0 to 1.5 crosses the bars at 0.5 and 1.25, and 1.5 to 3 crosses the one at 2.
    Time::SetTimeScale(2.0f);
    Frames(1);
    EXPECT_EQ(log, (Lines{"near>bubble", "bubble>near", "middle>bubble", "bubble>middle", "far>bubble", "bubble>far",
                          "bubble:Update"}));
}

TEST_F(PhysicsTriggers, ContactsThatBeginTogetherComeInTheOrderTheCollidersWereEnabled) {
    // Created and given its collider before a, so sorting by name would give the wrong order. Both
    // circles overlap the bubble from the first step, leaving no motion to order them by.
    auto& b = Object("b", {0, 0});
    auto& a = Object("a", {0.3f, 0});
    Circle(b, 0.5f);
    Circle(a, 0.5f);
    Bubble("bubble", {0.1f, 0}, {0, 0});
    Frames(1);
    EXPECT_EQ(log, (Lines{"b>bubble", "bubble>b", "a>bubble", "bubble>a"}));
}

TEST_F(PhysicsTriggers, AChildColliderBelongsToItsBodyAndReportsAsItself) {
    // Has a body but no collider of its own; its line in the log can come only through the child's
    // contact.
    auto& bubble = Object("bubble", {0, 0});
    Body(bubble).SetVelocity({0, 6});
    auto& tip = Object("tip", {0, 0.3f}, &bubble.transform());
    Circle(tip, 0.1f);
    auto& wall = Object("wall", {0, 1});
    Box(wall, {4, 0.1f});
    Frames(12);
    // The wall meets the tip; the tip's object and its body's object both hear of the wall.
    EXPECT_EQ(log, (Lines{"tip>wall", "bubble>wall", "wall>tip"}));
    EXPECT_NEAR(tip.transform().position().y, bubble.transform().position().y + 0.3f, 1e-5f) << "it moves with the body";
}

TEST_F(PhysicsTriggers, OnlyPairsWithADynamicBodyAreConsidered) {
    auto& fixedA = Object("static", {0, 0});
    Circle(fixedA, 0.5f);
    // The centres are 0.2 apart with radii of 0.5, so the two overlap throughout. What silences
    // them is the lack of a dynamic body.
    auto& kinematic = Object("kinematic", {0.2f, 0});
    Body(kinematic, RigidbodyType2D::Kinematic);
    Circle(kinematic, 0.5f);
    Frames(3);
    EXPECT_TRUE(log.empty());

    // Changing the type turns the standing overlap into a contact that begins now, so it is
    // reported once in the next frame.
    kinematic.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(1);
    EXPECT_EQ(log, (Lines{"static>kinematic", "kinematic>static"}));
}

// A trigger without a body that changes while nothing moves near it (a ring growing in, turning or moving
// before the first throw) is met as it stands when a body comes, never as it stood before.
TEST_F(PhysicsTriggers, ATriggerChangedWhileNothingMovedNearIsMetAsItIsNow) {
    struct Case {
        const char* what;
        float scaleBefore, scaleAfter;
        float turnAfter;  // degrees, of the parent
        Vector2 moveAfter;
        float bubbleX;
        bool met;
    };
    // The bar reaches from x -2 to 2 at scale 1 but only -0.4 to 0.4 at scale 0.2, so a bubble at
    // 1.5 tells the two apart. Moved by 3 it covers 1 to 5: a bubble at 4.5 meets the new place,
    // one at -1.5 would meet only the old one.
    const Case cases[] = {
        {"grown", 0.2f, 1.0f, 0, {0, 0}, 1.5f, true},
        {"grown from nothing", 0.0f, 1.0f, 0, {0, 0}, 1.5f, true},
        {"shrunk", 1.0f, 0.2f, 0, {0, 0}, 1.5f, false},
        {"shrunk to nothing", 1.0f, 0.0f, 0, {0, 0}, 0.0f, false},
        {"turned away", 1.0f, 1.0f, 90, {0, 0}, 1.5f, false},
        {"moved over", 1.0f, 1.0f, 0, {3, 0}, 4.5f, true},
        {"moved away", 1.0f, 1.0f, 0, {3, 0}, -1.5f, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case its own object names, so a line from an earlier case cannot pass for one
        // of this case.
        const std::string id = std::to_string(n++);
        GameObject& parent = scene().CreateGameObject("parent" + id);
        GameObject& bar = Object("bar" + id, {0, 0}, &parent.transform());
        Box(bar, {4, 0.1f});
        parent.transform().SetLocalScale({c.scaleBefore, c.scaleBefore, 1});
        // Lets the world take in the bar as it was before the change; without these frames there
        // would be no earlier state to confuse with the new one.
        Frames(3);
        parent.transform().SetLocalScale({c.scaleAfter, c.scaleAfter, 1});
        parent.transform().SetLocalEulerAngles({0, 0, c.turnAfter});
        parent.transform().SetPosition(c.moveAfter);
        Frames(3);
        log.clear();
        GameObject& bubble = Bubble("bubble" + id, {c.bubbleX, -1}, {0, 6});
        // Half a second at 6 units/s takes the bubble from y -1 to 2, right across the bar's
        // height.
        Frames(30);
        const Lines met{"bar" + id + ">bubble" + id, "bubble" + id + ">bar" + id};
        EXPECT_EQ(log, c.met ? met : Lines{});
        scene().Destroy(parent);
        scene().Destroy(bubble);
        Frames(1);
    }
}

TEST_F(PhysicsTriggers, DisabledCollidersAndUnsimulatedBodiesReportNothingUntilTheyAreBack) {
    auto& wall = Object("wall", {0, 0});
    auto& wallCollider = Box(wall, {2, 2});
    auto& bubble = Bubble("bubble", {0, 0}, {0, 0});
    auto& bubbleCollider = *bubble.GetComponent<CircleCollider2D>();
    auto& rb = *bubble.GetComponent<Rigidbody2D>();

    // The setters capture the objects by reference, so one loop can drive five different ways of
    // switching a side off.
    struct Toggle {
        const char* what;
        std::function<void(bool)> set;
    };
    const Toggle toggles[] = {
        {"bubble collider", [&](bool on) { bubbleCollider.SetEnabled(on); }},
        {"wall collider", [&](bool on) { wallCollider.SetEnabled(on); }},
        {"bubble body simulated", [&](bool on) { rb.SetSimulated(on); }},
        {"bubble object", [&](bool on) { bubble.SetActive(on); }},
        {"wall object", [&](bool on) { wall.SetActive(on); }},
    };
    for (const Toggle& t : toggles) {
        // Lets the standing overlap report itself, after which the log is cleared. What follows
        // then comes from the toggle alone.
        Frames(1);
        log.clear();
        t.set(false);
        Frames(3);
        EXPECT_TRUE(log.empty()) << t.what;
        t.set(true);
        Frames(3);
        EXPECT_EQ(log, (Lines{"wall>bubble", "bubble>wall"})) << t.what << ": back while overlapping reports once";
    }
}

TEST_F(PhysicsTriggers, AColliderSwitchedOffByAnEarlierHandlerMissesTheRestOfTheStep) {
    auto& first = Object("first", {0, 0.5f});
    auto& second = Object("second", {0, 1.0f});
    Box(first, {3, 0.05f});
    Box(second, {3, 0.05f});
    auto& bubble = Bubble("bubble", {0, 0}, {0, 0}, 0.1f);
    Frames(1);
    // A pooled bubble that despawns on its first contact.
    bubble.GetComponent<physicstest::TriggerLog>()->onEnter = [&](Collider2D&) { bubble.SetActive(false); };
    // One step now covers 1.5 units and crosses both bars, so both contacts belong to the same
    // step. The bubble goes inactive while handling the first, which must drop the lines of both
    // sides for the second.
    bubble.GetComponent<Rigidbody2D>()->SetVelocity({0, 90});
    Frames(1);
    EXPECT_EQ(log, (Lines{"first>bubble", "bubble>first"}));
}

TEST_F(PhysicsTriggers, ATeleportedDynamicBodyIsNotSweptAcrossWhatLiesBetween) {
    auto& wall = Object("wall", {0, 1});
    Box(wall, {4, 0.1f});
    auto& bubble = Bubble("bubble", {0, 0}, {0, 0}, 0.1f);
    Frames(1);
    // A jump from y 0 to 2 has the wall in between. Treating it as motion would log an entry,
    // although the bubble touches the wall at neither end.
    bubble.transform().SetPosition({0, 2});
    Frames(3);
    EXPECT_TRUE(log.empty());
}

}  // namespace

namespace {

// Tries to free its own object from inside the hook, while the engine is still calling into that
// object.
class DestroysItselfAtOnce : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D&) override { scene().DestroyImmediate(gameObject()); }
};

TEST_F(PhysicsTriggers, FreeingTheObjectWhoseTriggerHookRunsIsRefusedWithAMessage) {
    auto& wall = Object("wall", {0, 1});
    Box(wall, {4, 0.5f});
    wall.AddComponent<DestroysItselfAtOnce>();
    Bubble("bubble", {0, 0}, {0, 6});
    // Has to exist before the frames run, so that the assertion message is collected for the
    // checks below.
    engine::ScopedAssertCapture asserts;
    Frames(10);
    EXPECT_TRUE(asserts.Saw("is not allowed during OnTriggerEnter2D of 'wall'")) << asserts.messages().size();
    EXPECT_TRUE(asserts.Saw("use Destroy"));
    // Still being found shows that the call was refused, not merely reported.
    EXPECT_NE(scene().Find("wall"), nullptr);
}

}  // namespace

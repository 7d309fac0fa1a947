/*
 * Checks which colliders may touch, judged by layer bits and masks. A parameterised test flies a
 * fragment through a bubble towards a wall and compares both the trigger log and ShouldCollide
 * with the expected result of each row. Two more tests change a mask while the simulation is
 * already running: one on a resting overlap, one on a solid block that either lands on a floor or
 * drops through it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;
using Lines = std::vector<std::string>;

namespace {

// Each layer is one bit, so masks combine with | and ~. A pair meets when each side's layer shares
// a bit with the other's mask: kAll & ~kBubble is 0xFFFD, which has nothing in common with 0x0002.
constexpr uint16_t kDefault = 0x0001;
constexpr uint16_t kBubble = 0x0002;
constexpr uint16_t kFragment = 0x0004;
constexpr uint16_t kAll = 0xFFFF;

class PhysicsFilter : public PhysicsScene {};

struct FilterCase {
    const char* name;
    uint16_t fragmentLayer, fragmentMask, bubbleLayer, bubbleMask;
    bool meets;
    bool meetsWall;  // the wall is on the default layer and meets everything
};

class PhysicsFilterCases : public PhysicsScene, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PhysicsFilterCases, AFragmentMeetsABubbleOnlyWhenEachLayerIsInTheOtherMask) {
    const FilterCase& c = GetParam();
    auto& bubble = Object("bubble", {0, 1});
    Body(bubble, RigidbodyType2D::Kinematic);
    auto& bubbleShape = Circle(bubble, 0.4f);
    bubbleShape.SetLayer(c.bubbleLayer);
    bubbleShape.SetMask(c.bubbleMask);
    // A wall on the default layer beyond the bubble: a filtered fragment still meets it.
    auto& wall = Object("wall", {0, 3});
    Box(wall, {4, 0.2f});
    auto& fragment = Bubble("fragment", {0, -1}, {0, 6}, 0.1f);
    auto& shape = *fragment.GetComponent<CircleCollider2D>();
    shape.SetLayer(c.fragmentLayer);
    shape.SetMask(c.fragmentMask);

    // At 0.1 units a step the fragment touches the bubble with its centre at y 0.5, around step
    // 15, and the wall at y 2.8, around step 38. A much shorter run would miss the wall.
    Frames(40);  // through the bubble and into the wall
    Lines expected;
    if (c.meets) expected = {"bubble>fragment", "fragment>bubble"};
    if (c.meetsWall) {
        expected.push_back("wall>fragment");
        expected.push_back("fragment>wall");
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(shape.ShouldCollide(bubbleShape), c.meets);
    EXPECT_EQ(bubbleShape.ShouldCollide(shape), c.meets);
}

// In "both_listed" the fragment's mask is 0x0003, which covers the bubble (0x0002) and the wall
// (0x0001). A layer of 0 shares no bit with any mask, so "no_layer_bits" meets nothing even though
// the masks are full.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFilterCases,
    ::testing::Values(FilterCase{"defaults", kDefault, kAll, kDefault, kAll, true, true},
                      FilterCase{"fragment_ignores_bubbles", kFragment, kAll & ~kBubble, kBubble, kAll, false, true},
                      FilterCase{"bubble_ignores_fragments", kFragment, kAll, kBubble, kAll & ~kFragment, false, true},
                      FilterCase{"both_listed", kFragment, kBubble | kDefault, kBubble, kFragment, true, true},
                      FilterCase{"nothing_in_mask", kFragment, 0, kBubble, kAll, false, false},
                      FilterCase{"no_layer_bits", 0, kAll, kBubble, kAll, false, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFilter, ChangingTheMaskWhileOverlappingEndsTheTouchAndLettingItBackReportsAgain) {
    auto& bubble = Object("bubble", {0, 0});
    auto& bubbleShape = Circle(bubble, 0.5f);
    auto& fragment = Bubble("fragment", {0.2f, 0}, {0, 0}, 0.2f);
    Frames(2);
    EXPECT_EQ(log, (Lines{"bubble>fragment", "fragment>bubble"}));

    log.clear();
    // Nothing moves here, so the mask alone ends the touch. The second report below shows that the
    // touch really ended.
    bubbleShape.SetMask(kAll & ~kDefault);
    Frames(2);
    EXPECT_TRUE(log.empty());
    bubbleShape.SetMask(kAll);
    Frames(2);
    EXPECT_EQ(log, (Lines{"bubble>fragment", "fragment>bubble"}));
    (void)fragment;
}

TEST_F(PhysicsFilter, FilteredSolidBodiesPassThroughEachOtherAndUnfilteredOnesCollide) {
    auto run = [&](uint16_t mask) {
        auto& floor = Object("floor", {0, 0});
        auto& floorShape = Box(floor, {10, 1});
        floorShape.SetIsTrigger(false);
        auto& piece = Object("piece", {0, 2});
        // Body() turns gravity off, so the falling piece has to switch it back on.
        Body(piece).SetGravityScale(1.0f);
        auto& shape = Box(piece, {0.5f, 0.5f});
        shape.SetIsTrigger(false);
        shape.SetLayer(kFragment);
        Frames(1);
        // Set after the fixtures exist: the change must reach Box2D's own filter too.
        shape.SetMask(mask);
        RunFor(1.5f);
        float y = piece.transform().position().y;
        // Both objects go at once, so the second run does not meet the first run's floor or piece.
        scene().DestroyImmediate(floor);
        scene().DestroyImmediate(piece);
        return y;
    };
    EXPECT_GT(run(kAll), 0.6f);                  // rests on the floor (top at 0.5, half height 0.25)
    EXPECT_LT(run(kAll & ~kDefault), -2.0f);     // falls through it
}

}  // namespace

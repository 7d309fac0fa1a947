/*
 * Checks how placements are worked out: world positions and turns through moved, rotated and
 * scaled parents, rects from anchors and sizes, and rotations from Euler angles. Several tests
 * read a value, change something on the transform or above it, and read again, because a result
 * kept from the first read would go stale only on the second. Comparisons allow a small tolerance
 * where the geometry matters and use memcmp where the exact bits do. The random and quaternion
 * tests need no scene.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/core/Scene.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis separately, not to the distance between the
// points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using Transforms = testsupport::HeadlessScene;

TEST_F(Transforms, WorldPlacementFollowsRotatedScaledParents) {
    auto& parent = scene().CreateGameObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise quarter turn
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = scene().CreateGameObject("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then turn, then move: local (1, 0, 0) doubles to (2, 0, 0), the quarter turn makes it
    // (0, 2, 0), and the parent's position brings it to (10, 2, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {1, 0, 0});
}

TEST_F(Transforms, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    auto& a = scene().CreateGameObject("a");
    a.transform().SetPosition({5, 5, 0});
    a.transform().SetEulerAngles({0, 0, 45});
    auto& b = scene().CreateGameObject("b");
    b.transform().SetPosition({1, 2, 0});
    // With true the world placement stays, so the local values must absorb the parent's 45 degrees
    // and its offset.
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {1, 2, 0});
    EXPECT_NEAR(b.transform().eulerAngles().z, 0.0f, 1e-3f);

    auto& c = scene().CreateGameObject("c");
    c.transform().SetLocalPosition({1, 0, 0});
    c.transform().SetParent(&a.transform(), false);
    ExpectNear(c.transform().localPosition(), {1, 0, 0});
    // A unit step along x turned by 45 degrees is (h, h) with h about 0.707, which added to the
    // parent's (5, 5) gives about (5.707, 5.707).
    float h = std::sqrt(0.5f);
    ExpectNear(c.transform().position(), {5 + h, 5 + h, 0});
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    auto& p = scene().CreateGameObject("p");
    auto& x = scene().CreateGameObject("x", &p.transform());
    auto& y = scene().CreateGameObject("y", &p.transform());
    auto& z = scene().CreateGameObject("z", &p.transform());
    // The order goes from x, y, z to z, x, y, and after x is sent last to z, y, x; hence index 1
    // for x first and for y afterwards.
    z.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0), &z.transform());
    EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
    x.transform().SetAsLastSibling();
    EXPECT_EQ(y.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(p.transform().Find("x"), &x.transform());
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
    Transform& t = scene().CreateGameObject("t").transform();
    for (Vector3 e : {Vector3{0, 0, 30}, Vector3{0, 0, 300}, Vector3{20, 40, 60}, Vector3{0, 180, 0}}) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Compares the rotations and not the angles, since different triples can describe the same
        // turn: (0, 180, 0) equals (180, 0, 180).
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
        // The transform's angles, kept between reads, follow every new rotation.
        t.SetLocalRotation(q);
        const Vector3 read = t.localEulerAngles();
        const Vector3 expected = t.localRotation().EulerAngles();
        // The same transform is reused on each pass, so angles still kept from the previous
        // rotation would differ here.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(Transforms, RectTransformAnchorsPlaceThePivotInsideTheParent) {
    auto& canvas = scene().CreateUIObject("canvas");
    auto* root = canvas.rectTransform();
    root->SetSizeDelta({1080, 1920});
    auto& button = scene().CreateUIObject("button", root);
    auto* rt = button.rectTransform();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});  // bottom centre
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition({0, 50});
    // The canvas is centred on the origin, so its bottom edge lies at -960; the anchor sits there
    // and the button's pivot 50 above it, at -910.
    ExpectNear(rt->position(), {0, -960 + 50, 0});
    // The button covers x from -100 to 100 and y from -910 to -810. Both points are at y -820, so
    // only x decides between them.
    EXPECT_TRUE(rt->ContainsWorldPoint({90, -960 + 140}));
    EXPECT_FALSE(rt->ContainsWorldPoint({110, -960 + 140}));

    auto& bg = scene().CreateUIObject("bg", root);
    bg.rectTransform()->StretchToParent();
    EXPECT_FLOAT_EQ(bg.rectTransform()->rect().width, 1080.0f);
    // Setting a world position on a UI object moves its anchored position.
    rt->SetPosition({0, 0, 0});
    // World y 0 lies 960 above the bottom anchor.
    EXPECT_NEAR(rt->anchoredPosition().y, 960.0f, 1e-3f);
}

// A rectangle read once and read again after anything it is made of changed, here or above: it follows.
TEST_F(Transforms, ARectFollowsEveryChangeOfItselfAndOfTheRectsAboveIt) {
    auto& canvas = scene().CreateUIObject("canvas");
    auto* root = canvas.rectTransform();
    root->SetSizeDelta({1000, 2000});
    auto* panel = scene().CreateUIObject("panel", root).rectTransform();
    // Anchored to the left half at full height: with no extra size that is 500 by 2000, which the
    // stretched label takes over.
    panel->SetAnchors({0, 0}, {0.5f, 1});
    panel->SetSizeDelta({0, 0});
    auto* label = scene().CreateUIObject("label", panel).rectTransform();
    label->StretchToParent();
    auto* other = scene().CreateUIObject("other", root).rectTransform();
    other->SetSizeDelta({300, 300});
    EXPECT_FLOAT_EQ(label->rect().width, 500.0f);
    EXPECT_FLOAT_EQ(label->rect().height, 2000.0f);

    struct Case {
        const char* what;
        std::function<void()> change;
        float width, height;
    };
    // The changes add up, so the order of the rows matters. Half of the 800 canvas gives 400; full
    // width and half height give 800 by 800; the panel is then set to 600 wide; the label's -100
    // leaves 500; under the 300 by 300 rect the same -100 leaves 200 by 300.
    const Case cases[] = {
        {"the canvas resized", [&] { root->SetSizeDelta({800, 1600}); }, 400, 1600},
        {"the panel's anchors", [&] { panel->SetAnchors({0, 0}, {1, 0.5f}); }, 800, 800},
        {"the panel's size", [&] { panel->SetSizeWithCurrentAnchors(0, 600); }, 600, 800},
        {"the label's own size", [&] { label->SetSizeDelta({-100, 0}); }, 500, 800},
        {"the label moved under another parent", [&] { label->SetParent(other, false); }, 200, 300},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_FLOAT_EQ(label->rect().width, c.width) << c.what;
        EXPECT_FLOAT_EQ(label->rect().height, c.height) << c.what;
    }
}

TEST(RandomTest, SeededRunsRepeatAndRangesHoldTheirBounds) {
    // Both start from one seed, and b must make every call that a makes, even where its result is
    // dropped, or the two sequences would drift apart.
    Rng a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        // The upper bound is left out for integers, whereas the float range below is allowed to
        // reach it.
        EXPECT_LT(x, 7);
        float f = a.Range(-1.0f, 1.0f);
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(a.InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-5f);
        b.InsideUnitCircle();
    }
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace

namespace {

// World positions are kept between reads: every change up the chain must still show.
TEST_F(Transforms, AWorldPositionReadBeforeAChangeUpTheChainFollowsIt) {
    GameObject& root = scene().CreateGameObject("root");
    GameObject& mid = scene().CreateGameObject("mid", &root.transform());
    GameObject& leaf = scene().CreateGameObject("leaf", &mid.transform());
    leaf.transform().SetLocalPosition({1, 0, 0});
    // This first read matters: it gives the leaf a kept position for the changes below to outdate.
    ExpectNear(leaf.transform().position(), {1, 0, 0});
    root.transform().SetPosition({0, 5, 0});
    ExpectNear(leaf.transform().position(), {1, 5, 0});
    mid.transform().SetLocalEulerAngles({0, 0, 90});
    // The turn at mid swings the leaf's (1, 0, 0) to (0, 1, 0), on top of the root's height of 5.
    ExpectNear(leaf.transform().position(), {0, 6, 0});
    EXPECT_NEAR(leaf.transform().eulerAngles().z, 90.0f, 1e-3f);
    root.transform().SetLocalScale({2, 2, 2});
    // Doubling the root's scale stretches that offset from 1 to 2, so the height becomes 5 + 2.
    ExpectNear(leaf.transform().position(), {0, 7, 0});
    GameObject& other = scene().CreateGameObject("other");
    other.transform().SetPosition({-3, 0, 0});
    // False keeps the local (1, 0, 0), so the leaf lands at -3 + 1 under its new parent.
    leaf.transform().SetParent(&other.transform(), false);
    ExpectNear(leaf.transform().position(), {-2, 0, 0});

    // A UI element placed by anchors moves when its parent is resized.
    GameObject& panel = scene().CreateUIObject("panel");
    panel.rectTransform()->SetSizeDelta({200, 100});
    GameObject& corner = scene().CreateUIObject("corner", &panel.transform());
    corner.rectTransform()->SetAnchors({1, 1}, {1, 1});
    ExpectNear(corner.transform().position(), {100, 50, 0});
    panel.rectTransform()->SetSizeDelta({400, 100});
    // The top right corner of a centred 400 by 100 panel is (200, 50); before the resize it was
    // (100, 50).
    ExpectNear(corner.transform().position(), {200, 50, 0});
}

}  // namespace

namespace {

// What is worked out from a placement is kept against its chain's stamp: setting a value it already has
// must keep the stamp (so nothing is worked out again), and any other value, a zero's sign included, must
// move it for the transform and everything below it.
TEST_F(Transforms, OnlyARealChangeMovesThePoseStamp) {
    GameObject& ui = scene().CreateUIObject("ui");
    RectTransform& rect = *ui.rectTransform();
    GameObject& child = scene().CreateUIObject("child", &rect);
    Transform& t = scene().CreateGameObject("plain").transform();
    GameObject& below = scene().CreateGameObject("below", &t);

    struct Case {
        const char* what;
        Transform& changed;
        // A child of the changed transform, there to show that the stamp moves further down as
        // well.
        const Transform& watched;
        std::function<void(bool)> set;  // to one value, or (true) to another
    };
    // In the first row 0.0f and -0.0f compare equal with ==, so a setter using that test would
    // miss the change. Rotate is relative, so its false value turns by 0 and leaves the rotation
    // alone however often it is called.
    const Case cases[] = {
        {"local position", t, below.transform(), [&](bool b) { t.SetLocalPosition({1, 2, b ? -0.0f : 0.0f}); }},
        {"local scale", t, below.transform(), [&](bool b) { t.SetLocalScale({2, b ? 3.0f : 2.0f, 1}); }},
        {"local rotation", t, below.transform(), [&](bool b) { t.SetLocalEulerAngles({0, 0, b ? 31.0f : 30.0f}); }},
        {"world rotation", t, below.transform(), [&](bool b) { t.SetRotation(Quaternion::Euler(0, 0, b ? 45.0f : 60.0f)); }},
        {"turn by nothing", t, below.transform(), [&](bool b) { t.Rotate({0, 0, b ? 1.0f : 0.0f}); }},
        {"size", rect, child.transform(), [&](bool b) { rect.SetSizeDelta({100, b ? 51.0f : 50.0f}); }},
        {"anchored position", rect, child.transform(), [&](bool b) { rect.SetAnchoredPosition({10, b ? 1.0f : 0.0f}); }},
        {"rect local position", rect, child.transform(), [&](bool b) { rect.SetLocalPosition({b ? 5.0f : 4.0f, 0, 0}); }},
        {"pivot", rect, child.transform(), [&](bool b) { rect.SetPivot({b ? 0.0f : 0.5f, 0.5f}); }},
    };
    for (const Case& c : cases) {
        // Brings the transform to a known value, whatever the earlier rows left behind, so that
        // the second identical call has nothing to change.
        c.set(false);
        const uint64_t own = c.changed.poseStamp(), watched = c.watched.poseStamp();
        c.set(false);
        EXPECT_EQ(c.changed.poseStamp(), own) << c.what;
        EXPECT_EQ(c.watched.poseStamp(), watched) << c.what;
        c.set(true);
        // The stamp must grow, not merely differ.
        EXPECT_GT(c.changed.poseStamp(), own) << c.what;
        EXPECT_GT(c.watched.poseStamp(), watched) << c.what;
    }
}

}  // namespace

namespace {

// A turn about z alone is worked out without the turns about y and x; it must be the full product bit for
// bit, or seeded runs would play differently.
TEST(QuaternionTest, ATurnAboutTheViewAxisAloneIsTheFullProductBitForBit) {
    // Takes in both zeros, a tiny angle, negative ones and one beyond a full turn.
    for (float z : {0.0f, -0.0f, 1e-30f, 30.0f, -45.5f, 90.0f, 180.0f, -270.25f, 1234.5f}) {
        const Quaternion full =
            Quaternion::AngleAxis(0.0f, {0, 1, 0}) * Quaternion::AngleAxis(0.0f, {1, 0, 0}) * Quaternion::AngleAxis(z, {0, 0, 1});
        const Quaternion q = Quaternion::Euler(0.0f, 0.0f, z);
        // Compares bytes because == treats 0.0f and -0.0f as equal and would let a differing sign
        // through.
        EXPECT_EQ(std::memcmp(&q, &full, sizeof q), 0) << z;
    }
    // A turn about x or y (or a negative zero there) still goes the full way.
    const Quaternion tilted = Quaternion::Euler(-0.0f, 0.0f, 30.0f);
    // The x factor carries the same -0.0f as the Euler call, so a sign lost on the way would show
    // in the bytes.
    const Quaternion full =
        Quaternion::AngleAxis(0.0f, {0, 1, 0}) * Quaternion::AngleAxis(-0.0f, {1, 0, 0}) * Quaternion::AngleAxis(30.0f, {0, 0, 1});
    EXPECT_EQ(std::memcmp(&tilted, &full, sizeof full), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

// The fastest content throws bubbles at about 30 units/s; the sweep is proven with a margin at 40.
constexpr float kBubbleSpeed = 40.0f;
constexpr float kBubbleRadius = 0.2f;
// The thinnest ring piece: a 45° sector 0.25 units thick at radius 2.5, turning at the content's top speed.
constexpr float kInner = 2.5f, kOuter = 2.75f;
constexpr float kRingDegreesPerSecond = 720.0f;
constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr int kStepsPerTrial = 13;

std::vector<Vector2> Sector(float inner, float outer, float fromDeg, float toDeg, int segments) {
    return PolygonCollider2D::RingSectorOutline(inner, outer, fromDeg, toDeg, segments);
}

// The oracle's own geometry: signed distance from a point to a simple polygon (negative inside).
double SignedGap(const std::vector<Vector2>& poly, double px, double py) {
    bool inside = false;
    double best = 1e30;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        double ax = poly[i].x, ay = poly[i].y, bx = poly[(i + 1) % n].x, by = poly[(i + 1) % n].y;
        if ((ay > py) != (by > py) && px < ax + (py - ay) * (bx - ax) / (by - ay)) inside = !inside;
        double ex = bx - ax, ey = by - ay;
        double s = std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        double dx = px - (ax + s * ex), dy = py - (ay + s * ey);
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
    return inside ? -best : best;
}

class PhysicsSweep : public PhysicsScene {};

// A bubble at 40 units/s against a thin sector that is turned before every step (or, as at 30 frames a
// second, by twice as much before every other step). At these speeds they can pass through each other
// between two steps. An oracle that samples the motion densely decides whether they met; the engine must
// report every meeting, in the step where it began, and nothing that did not come within a hair.
TEST_F(PhysicsSweep, AFastBubbleAlwaysReportsEnteringAThinTurningPiece) {
    const std::vector<Vector2> sector = Sector(kInner, kOuter, -22.5f, 22.5f, 6);
    const Vector2 middle{(kInner + kOuter) * 0.5f, 0.0f};
    constexpr double kMustReport = -0.02;  // oracle penetration of two design pixels
    constexpr double kMayReport = 0.03;    // sampling and the sweep's straight-line pose in between
    constexpr int kSamples = 120;

    int trials = 0, met = 0, passedBetweenSteps = 0;
    std::vector<std::string> failures;
    for (bool bodyAtCentre : {true, false})
        for (int pacing : {1, 2})
            for (float direction : {1.0f, -1.0f})
                for (float speed : {kBubbleSpeed, 0.0f})
                    for (float x0 : {0.0f, 1.3f, 2.3f, 2.62f})
                        for (int startDeg = 0; startDeg < 360; startDeg += 4) {
                            ++trials;
                            RestartScene();
                            log.clear();
                            auto& root = scene().CreateGameObject("ring");
                            auto& piece = Object("piece", bodyAtCentre ? Vector2{0, 0} : middle, &root.transform());
                            Body(piece, RigidbodyType2D::Kinematic);
                            std::vector<Vector2> local = sector;
                            if (!bodyAtCentre)
                                for (Vector2& p : local) p -= middle;
                            piece.AddComponent<PolygonCollider2D>().SetPoints(local);
                            // A resting bubble waits on the ring's middle line for the piece to sweep over it.
                            float y0 = speed > 0.0f ? -4.0f : -std::sqrt(2.62f * 2.62f - x0 * x0);
                            Bubble("bubble", {x0, y0}, {0, speed}, kBubbleRadius);

                            const float turn = direction * kRingDegreesPerSecond * kStepSeconds * pacing;
                            float angle = static_cast<float>(startDeg), previous = angle;
                            int reportedAt = -1, firstLoose = -1, firstStrict = -1;
                            bool strictAtAStepEnd = false;
                            for (int k = 0; k < kStepsPerTrial; ++k) {
                                if (k > 0 && k % pacing == 0) angle += turn;
                                root.transform().SetEulerAngles({0, 0, angle});
                                world().Step();
                                if (reportedAt < 0 && !log.empty()) reportedAt = k;

                                double minGap = 1e30, endGap = 0;
                                for (int i = 0; i <= kSamples; ++i) {
                                    double tau = double(i) / kSamples;
                                    double a = (k == 0 ? angle : previous + (angle - previous) * tau) * Mathf::Deg2Rad;
                                    double cx = x0, cy = y0 + speed * kStepSeconds * (k + tau);
                                    // The bubble's centre in the ring's frame.
                                    double lx = std::cos(a) * cx + std::sin(a) * cy, ly = -std::sin(a) * cx + std::cos(a) * cy;
                                    double gap = SignedGap(sector, lx, ly) - kBubbleRadius;
                                    minGap = std::min(minGap, gap);
                                    if (i == kSamples) endGap = gap;
                                }
                                if (firstLoose < 0 && minGap <= kMayReport) firstLoose = k;
                                if (firstStrict < 0 && minGap <= kMustReport) firstStrict = k;
                                if (endGap <= 0.0) strictAtAStepEnd = true;
                                previous = angle;
                            }

                            std::ostringstream what;
                            what << (bodyAtCentre ? "body at centre" : "body at piece") << ", pacing " << pacing
                                 << ", turn " << direction << ", speed " << speed << ", x " << x0 << ", start "
                                 << startDeg << "°: reported at step " << reportedAt << ", oracle " << firstLoose
                                 << ".." << firstStrict;
                            bool ok = firstStrict < 0 ? (reportedAt < 0 || (firstLoose >= 0 && reportedAt >= firstLoose))
                                                      : (reportedAt >= 0 && reportedAt >= firstLoose && reportedAt <= firstStrict);
                            if (!ok) failures.push_back(what.str());
                            if (firstStrict >= 0) {
                                ++met;
                                if (!strictAtAStepEnd) ++passedBetweenSteps;
                            }
                        }

    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << trials << " trials wrong, first: " << failures.front();
    // The trials must exercise the hard case: meetings that no step's end pose shows.
    EXPECT_GT(met, trials / 10);
    EXPECT_GT(passedBetweenSteps, 20) << "of " << met << " meetings";
}

}  // namespace

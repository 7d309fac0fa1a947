#pragma once

// Internal to engine/physics (not included by its public headers): Box2D types appear here.
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Transform;

/// What carries colliders through a step: a Rigidbody2D's body, or the own placement of a collider that has
/// no body. Holds the pose at the start and the end of the current step (angles in radians, unwrapped so
/// that a sweep turns the short way) and what the object's transform read when last synchronised.
struct PhysicsFrame {
    Transform* transform = nullptr;
    /// The Box2D body: always for a Rigidbody2D; for a body-less collider only while it is solid.
    b2Body* body = nullptr;
    b2Vec2 startPosition{0, 0}, endPosition{0, 0};
    float startAngle = 0.0f, endAngle = 0.0f;
    b2Vec2 localCenter{0, 0};
    Vector3 seenPosition{};
    Quaternion seenRotation{};
    /// The transform's pose stamp when those were read.
    uint64_t seenStamp = 0;
    /// Has a pose; cleared when the frame leaves the simulation, so that it comes back without a sweep.
    bool placed = false;
    bool dynamic = false;

    /// Fixed for the contact search once the step has moved everything (`Seal`).
    b2Transform startTransform{}, endTransform{};
    float startTransformAngle = 0.0f, endTransformAngle = 0.0f;  // the angles those were made for
    bool sealed = false;
    b2Sweep sweep{};

    bool Moved() const { return startPosition != endPosition || startAngle != endAngle; }
    void Seal() {
        // The turn of the start is usually the turn the last step ended with, and a frame that does not turn
        // keeps its own: sine and cosine are worked out only for a new angle.
        const b2Rot startRotation = startAngle == endTransformAngle && sealed ? endTransform.q
                                    : startAngle == startTransformAngle && sealed ? startTransform.q
                                                                                  : b2Rot(startAngle);
        const b2Rot endRotation = endAngle == endTransformAngle && sealed ? endTransform.q
                                  : endAngle == startAngle ? startRotation
                                                           : b2Rot(endAngle);
        startTransform = {startPosition, startRotation};
        endTransform = {endPosition, endRotation};
        startTransformAngle = startAngle;
        endTransformAngle = endAngle;
        sealed = true;
        sweep.localCenter = localCenter;
        sweep.c0 = b2Mul(startTransform, localCenter);
        sweep.c = b2Mul(endTransform, localCenter);
        sweep.a0 = startAngle;
        sweep.a = endAngle;
        sweep.alpha0 = 0.0f;
    }
};

}  // namespace engine

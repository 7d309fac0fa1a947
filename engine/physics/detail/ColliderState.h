#pragma once

// Internal to engine/physics (not included by its public headers): Box2D types appear here.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/detail/ConvexPart.h"
#include "engine/physics/detail/PhysicsFrame.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The physics world's bookkeeping for one registered collider.
struct ColliderState {
    /// Registration order; fixes the order of contacts that begin at the same moment.
    uint32_t serial = 0;
    /// Carries the collider while no body does.
    PhysicsFrame ownFrame;
    Rigidbody2D* body = nullptr;
    PhysicsFrame* frame = nullptr;
    /// The shape in `frame` space.
    std::vector<ConvexPart> parts;
    /// Box2D fixtures of a solid collider, on the body's b2Body or on `ownFrame.body`.
    std::vector<b2Fixture*> fixtures;

    // What `parts` were built from; any change rebuilds them.
    const PhysicsFrame* builtFrame = nullptr;
    uint32_t builtVersion = 0;
    bool builtSolid = false;
    b2Vec2 builtPosition{0, 0};
    float builtAngle = 0.0f;
    Vector3 builtScale{};
    /// The pose stamps of the collider's and its frame's transforms when `parts` were checked last: while
    /// neither moved (and the collider is not on a UI object, which the camera places), nothing is checked.
    uint64_t builtStamp = 0, builtFrameStamp = 0;

    /// World bounds of the whole shape over the current step (and of each part, in `parts`), worked out when
    /// first needed in a step: only pairs with a dynamic side are ever tested, so a world with nothing thrown
    /// needs none.
    b2AABB swept{};
    bool sweptReady = false;
    /// A looser box than `swept`, cheap to make: the path of the frame's centre of turning grown by the
    /// farthest reach of any part, so it holds the shape at every turn. A pair whose loose boxes do not meet
    /// cannot meet closer; `swept` is worked out only for pairs whose loose boxes do.
    b2AABB loose{};
    bool looseReady = false;
    /// Takes part in contact detection this step.
    bool live = false;

    /// The collider's shape as convex parts in the space of a frame placed at `framePosition`, turned by
    /// `frameAngle` (radians), from the collider's current transform. Parts without area are left out.
    static void BuildParts(const Collider2D& collider, b2Vec2 framePosition, float frameAngle,
                           std::vector<ConvexPart>& out);

    /// `parts` as BuildParts would make them now, made only when first needed (EnsureParts): the
    /// placement of every transform up the chain is kept as it stands, so the parts come out bit for bit
    /// the same however much later they are made. For a trigger without a body on a plain object, whose
    /// parts are needed only when a body that may meet it moves near.
    void DeferParts(const Collider2D& collider, b2Vec2 framePosition, float frameAngle);
    void EnsureParts();
    /// `parts` are yet to be made from `pending`.
    bool partsPending = false;
    struct PendingParts {
        const Collider2D* collider = nullptr;
        b2Vec2 framePosition{0, 0};
        float frameAngle = 0.0f;
        Vector3 lossyScale{};
        std::vector<Transform::Link> chain;  // from the collider's transform up to the root
    } pending;
};

}  // namespace engine

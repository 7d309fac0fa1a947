#include "engine/physics/PhysicsWorld.h"

#include "engine/core/WalkGuard.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/ConvexPart.h"
#include "engine/physics/detail/PhysicsFrame.h"
#include "engine/physics/detail/Placement.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Heading of the rotated right axis in the XY plane, in radians from -π to π.
float AngleOf(const Quaternion& q) {
    Vector3 right = q * Vector3::Right();
    return std::atan2(right.y, right.x);
}

// Nearest equivalent turn: 350° becomes -10°.
float WrapPi(float radians) { return std::remainder(radians, 2.0f * Mathf::PI); }

// Same key for either order: serials 7 and 3 give 3 in the high half and 7 in the low half.
// RemoveCollider takes the halves apart again.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB u;
    u.Combine(a, b);
    return u;
}

// Takes the pose of the transform when someone changed it. A small enough move is a motion over the step
// (swept from the previous pose); a large one, a first placement or any move when `mayBeSwept` is false is
// a placement (no sweep).
void Follow(PhysicsFrame& f, const Transform& t, bool mayBeSwept) {
    // An unchanged chain reads what it read last time; a UI object's placement also hangs on the camera,
    // which the chain does not stamp, so it is read every time.
    const uint64_t stamp = t.poseStamp();
    if (f.placed && !t.IsRect() && stamp == f.seenStamp) {
        f.startPosition = f.endPosition;
        f.startAngle = f.endAngle;
        return;
    }
    Vector3 p;
    Quaternion q;
    Placement::Of(t).Read(t, p, q);
    f.seenStamp = stamp;
    if (f.placed && p == f.seenPosition && q == f.seenRotation) {
        f.startPosition = f.endPosition;
        f.startAngle = f.endAngle;
        return;
    }
    b2Vec2 position(p.x, p.y);
    float angle = AngleOf(q);
    if (f.placed) angle = f.endAngle + WrapPi(angle - f.endAngle);
    bool swept = f.placed && mayBeSwept && (position - f.endPosition).Length() <= PhysicsSettings::MaxSweepTranslation &&
                 std::fabs(angle - f.endAngle) <= PhysicsSettings::MaxSweepRotation * Mathf::Deg2Rad;
    f.startPosition = swept ? f.endPosition : position;
    f.startAngle = swept ? f.endAngle : angle;
    f.endPosition = position;
    f.endAngle = angle;
    f.seenPosition = p;
    f.seenRotation = q;
    f.placed = true;
    if (f.body) f.body->SetTransform(position, angle);
}

bool Near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

/// A pair the contact search looks at: a trigger on at least one side, and layers that meet.
bool Testable(const Collider2D& a, const Collider2D& b) { return (a.isTrigger() || b.isTrigger()) && a.ShouldCollide(b); }

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const b2Vec2& a, const b2Vec2& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

}  // namespace

struct PhysicsWorld::Impl {
    struct Entry {
        // Fraction of the step at which the touch began, 0 to 1.
        float time;
        uint32_t first, second;  // serials, lower first
        Collider2D* a;
        Collider2D* b;
    };
    struct Delivery {
        // Refs, because a handler may destroy a collider that a later delivery still names.
        Ref<Collider2D> a, b;
    };

    b2World world{b2Vec2(PhysicsSettings::DefaultGravity.x, PhysicsSettings::DefaultGravity.y)};
    std::vector<Rigidbody2D*> bodies;   // in registration order
    std::vector<Collider2D*> colliders; // in registration order
    // Starts at 1, as serial 0 marks a collider that was never registered.
    uint32_t nextSerial = 1;
    // Scaled time received but not yet stepped, in seconds.
    double accumulator = 0.0;
    int64_t steps = 0;

    // Pairs touching at the end of the last step, sorted; rebuilt every step into `nextTouching`.
    std::vector<uint64_t> touching, nextTouching;
    std::vector<Entry> entries;
    std::vector<Delivery> deliveries;
    std::vector<Collider2D*> live;
    // The broadphase's scratch: the grid cells each live collider covers, those too large for the grid, and
    // the pairs whose bounds overlap.
    struct CellEntry {
        uint64_t key;
        uint32_t index;
    };
    std::vector<CellEntry> cells;
    std::vector<uint32_t> large;
    std::vector<std::pair<uint32_t, uint32_t>> candidates;

    void SyncColliders();
    void Rebuild(Collider2D& c, ColliderState& s);
    void DropFixtures(ColliderState& s);
    void DropOwnHost(ColliderState& s);
    void FindEntries();
    void FindCandidates();
    /// Works out `s.swept` and its parts' bounds for this step, once.
    void EnsureSwept(ColliderState& s);
    /// `s.loose` for this step, worked out once.
    const b2AABB& LooseBounds(ColliderState& s);
    /// Moves the bodies over one step as Box2D's island solver would when nothing touches: what a world of
    /// triggers alone needs, without Box2D's step (and its profiling timers) around it.
    void Integrate(float h);
    void TestPair(Collider2D& a, Collider2D& b);
    void Deliver();
};

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {
    // Bodies never sleep: a resting bubble must notice a ring that turns into it.
    m_Impl->world.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = m_Impl->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) { m_Impl->world.SetGravity({gravity.x, gravity.y}); }

int64_t PhysicsWorld::stepCount() const { return m_Impl->steps; }

void PhysicsWorld::OnPhysics(float scaledDelta) {
    Impl& w = *m_Impl;
    // Written as a negated test so that NaN is turned away along with zero and negative time.
    if (!(scaledDelta > 0.0f)) return;
    const double step = Time::FixedDeltaTime();
    w.accumulator += scaledDelta;
    int taken = 0;
    // A hair of slack: float frame steps that add up to exactly one fixed step must give exactly one.
    while (w.accumulator + 1e-7 >= step && taken < PhysicsSettings::MaxStepsPerFrame) {
        w.accumulator -= step;
        Step();
        ++taken;
    }
    // A full step can only be left over when the step limit ended the loop. A frame worth 30 steps
    // runs 8 and drops the other 22; one worth 8.4 steps keeps its 0.4.
    if (w.accumulator >= step) w.accumulator = 0.0;
    // The slack lets a step start up to 1e-7 s early, which leaves a tiny debt; it is forgiven
    // here.
    if (w.accumulator < 0.0) w.accumulator = 0.0;
}

void PhysicsWorld::Step() {
    Impl& w = *m_Impl;
    const float h = Time::FixedDeltaTime();

    for (Rigidbody2D* rb : w.bodies) {
        PhysicsFrame& f = *rb->m_Frame;
        if (!rb->m_Simulated) {
            f.placed = false;
            continue;
        }
        f.transform = &rb->transform();
        f.dynamic = rb->m_BodyType == RigidbodyType2D::Dynamic;
        Follow(f, rb->transform(), !f.dynamic);
        f.localCenter = f.body->GetLocalCenter();
        if (f.dynamic && (rb->m_PendingForce.x != 0.0f || rb->m_PendingForce.y != 0.0f)) {
            // Exactly one step of the force: Δv = F / m × h, whatever Box2D's own mass bookkeeping says.
            b2Vec2 dv(rb->m_PendingForce.x * h / rb->m_Mass, rb->m_PendingForce.y * h / rb->m_Mass);
            f.body->SetLinearVelocity(f.body->GetLinearVelocity() + dv);
            rb->m_PendingForce = {};
        }
    }
    w.SyncColliders();

    // Only solid colliders give Box2D anything to solve; a world of triggers just moves its bodies.
    if (w.world.GetProxyCount() > 0 || w.world.GetJointCount() > 0)
        w.world.Step(h, PhysicsSettings::VelocityIterations, PhysicsSettings::PositionIterations);
    else
        w.Integrate(h);

    for (Rigidbody2D* rb : w.bodies) {
        PhysicsFrame& f = *rb->m_Frame;
        if (!rb->m_Simulated) continue;
        b2Vec2 p = f.body->GetPosition();
        float a = f.body->GetAngle();
        if (p == f.endPosition && a == f.endAngle) continue;
        Transform& t = rb->transform();
        const Placement place = Placement::Of(t);
        const bool moved = p != f.endPosition;
        const Vector3 position = moved ? Vector3{p.x, p.y, t.position().z} : Vector3{};
        place.Write(t, moved ? &position : nullptr, a != f.endAngle ? &a : nullptr);
        f.endPosition = p;
        f.endAngle = a;
        // Remember what the transform reads now, rounding included, so that only a real change counts as a move.
        place.Read(t, f.seenPosition, f.seenRotation);
        f.seenStamp = t.poseStamp();
    }

    w.FindEntries();
    ++w.steps;
    w.Deliver();
}

// --- registration ---

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    Impl& w = *m_Impl;
    assert(std::find(w.bodies.begin(), w.bodies.end(), &rb) == w.bodies.end());
    PhysicsFrame& f = *rb.m_Frame;
    Transform& t = rb.transform();
    Vector3 p = t.position();
    b2BodyDef def;
    def.type = rb.m_BodyType == RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t.rotation());
    def.linearVelocity.Set(rb.m_Velocity.x, rb.m_Velocity.y);
    def.angularVelocity = rb.m_AngularVelocity;
    def.linearDamping = rb.m_Drag;
    def.angularDamping = rb.m_AngularDrag;
    def.gravityScale = rb.m_GravityScale;
    def.enabled = rb.m_Simulated;
    def.allowSleep = false;
    f.body = w.world.CreateBody(&def);
    f.transform = &t;
    // The first step therefore reads the pose again through Placement and sets it on the body
    // without a sweep.
    f.placed = false;
    rb.ApplyMass();
    w.bodies.push_back(&rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    Impl& w = *m_Impl;
    auto it = std::find(w.bodies.begin(), w.bodies.end(), &rb);
    // Removing a body that is not registered does nothing.
    if (it == w.bodies.end()) return;
    w.bodies.erase(it);
    // Box2D destroys the body's fixtures with it; the colliders only forget theirs and rebuild later.
    for (Collider2D* c : w.colliders) {
        ColliderState& s = *c->m_State;
        if (s.body != &rb) continue;
        s.fixtures.clear();
        s.body = nullptr;
        s.builtFrame = nullptr;
        s.live = false;
    }
    PhysicsFrame& f = *rb.m_Frame;
    w.world.DestroyBody(f.body);
    f.body = nullptr;
    f.placed = false;
    // Motion ends with the registration: AddBody copies these fields, so the body comes back at
    // rest unless they are set in between.
    rb.m_Velocity = {};
    rb.m_AngularVelocity = 0.0f;
    rb.m_PendingForce = {};
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    Impl& w = *m_Impl;
    assert(std::find(w.colliders.begin(), w.colliders.end(), &c) == w.colliders.end());
    ColliderState& s = *c.m_State;
    // The serial is kept when a collider is registered again, so its place in the event order does
    // not change.
    if (s.serial == 0) s.serial = w.nextSerial++;
    // The first Follow after enabling is a placement; otherwise the collider would sweep from
    // where it was disabled.
    s.ownFrame.placed = false;
    s.builtFrame = nullptr;
    s.body = nullptr;
    s.live = false;
    w.colliders.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    Impl& w = *m_Impl;
    auto it = std::find(w.colliders.begin(), w.colliders.end(), &c);
    if (it == w.colliders.end()) return;
    w.colliders.erase(it);
    ColliderState& s = *c.m_State;
    // Fixtures go first: DropFixtures still needs `s.body` to restore the mass, and destroying the
    // own host would free fixtures that are still listed.
    w.DropFixtures(s);
    w.DropOwnHost(s);
    s.body = nullptr;
    s.builtFrame = nullptr;
    s.live = false;
    s.ownFrame.placed = false;
    // Enabled again while still overlapping, it reports the overlap again.
    uint32_t serial = s.serial;
    // The remaining keys keep their order, which the binary search in TestPair relies on.
    w.touching.erase(std::remove_if(w.touching.begin(), w.touching.end(),
                                    [serial](uint64_t key) {
                                        return static_cast<uint32_t>(key >> 32) == serial ||
                                               static_cast<uint32_t>(key) == serial;
                                    }),
                     w.touching.end());
}

// --- colliders ---

void PhysicsWorld::Impl::DropFixtures(ColliderState& s) {
    if (s.fixtures.empty()) return;
    for (b2Fixture* f : s.fixtures) f->GetBody()->DestroyFixture(f);
    s.fixtures.clear();
    // Box2D recomputes a body's mass when a fixture is destroyed, so the rigidbody has to apply
    // its own again.
    if (s.body) s.body->ApplyMass();
}

void PhysicsWorld::Impl::DropOwnHost(ColliderState& s) {
    if (!s.ownFrame.body) return;
    world.DestroyBody(s.ownFrame.body);
    s.ownFrame.body = nullptr;
}

void PhysicsWorld::Impl::SyncColliders() {
    for (Collider2D* c : colliders) {
        ColliderState& s = *c->m_State;
        s.live = false;
        if (c->IsDestroyed() || c->gameObject().IsDestroyed()) continue;
        Rigidbody2D* rb = c->attachedRigidbody();
        if (rb != s.body) {
            DropFixtures(s);
            s.body = rb;
            s.builtFrame = nullptr;
        }
        if (rb) {
            DropOwnHost(s);
            s.ownFrame.placed = false;
            // A body that is disabled, inactive or not simulated takes its colliders out with it.
            if (!rb->m_World || !rb->m_Simulated) continue;
            s.frame = rb->m_Frame.get();
        } else {
            s.ownFrame.transform = &c->transform();
            s.ownFrame.dynamic = false;
            Follow(s.ownFrame, c->transform(), true);
            s.frame = &s.ownFrame;
        }
        Rebuild(*c, s);
        s.live = s.partsPending || !s.parts.empty();
    }
}

void PhysicsWorld::Impl::Rebuild(Collider2D& c, ColliderState& s) {
    const PhysicsFrame& frame = *s.frame;
    const Transform& t = c.transform();
    const bool solid = !c.isTrigger();
    const uint64_t stamp = t.poseStamp();
    const uint64_t frameStamp = frame.transform ? frame.transform->poseStamp() : 0;
    if (!t.IsRect() && s.builtFrame == &frame && s.builtVersion == c.shapeVersion() && s.builtSolid == solid &&
        s.builtStamp == stamp && s.builtFrameStamp == frameStamp)
        return;
    s.builtStamp = stamp;
    s.builtFrameStamp = frameStamp;
    const Placement place = Placement::Of(t);
    Vector3 scale = t.lossyScale() * place.Scale();
    b2Vec2 relPosition(0, 0);
    float relAngle = 0.0f;
    if (frame.transform != &t) {
        // A collider on a child of its body: rebuild when it moves against the body.
        Vector3 p;
        Quaternion q;
        place.Read(t, p, q);
        relPosition = b2MulT(b2Rot(frame.endAngle), b2Vec2(p.x, p.y) - frame.endPosition);
        relAngle = WrapPi(AngleOf(q) - frame.endAngle);
    }
    constexpr float kEps = 1e-5f;
    if (s.builtFrame == &frame && s.builtVersion == c.shapeVersion() && s.builtSolid == solid &&
        Near(s.builtPosition.x, relPosition.x, kEps) && Near(s.builtPosition.y, relPosition.y, kEps) &&
        Near(s.builtAngle, relAngle, kEps) && Near(s.builtScale.x, scale.x, 1e-6f) && Near(s.builtScale.y, scale.y, 1e-6f))
        return;

    // A trigger without a body is met only by bodies that move near it: most of the time (a ring growing in
    // while nothing flies) its parts are never looked at before they are made again.
    if (!solid && !s.body && !t.IsRect()) {
        s.DeferParts(c, frame.endPosition, frame.endAngle);
    } else {
        ColliderState::BuildParts(c, frame.endPosition, frame.endAngle, s.parts);
        s.partsPending = false;
    }
    s.builtFrame = &frame;
    s.builtVersion = c.shapeVersion();
    s.builtSolid = solid;
    s.builtPosition = relPosition;
    s.builtAngle = relAngle;
    s.builtScale = scale;

    DropFixtures(s);
    if (!solid) {
        DropOwnHost(s);
        return;
    }
    b2Body* host = s.body ? s.body->m_Frame->body : nullptr;
    if (!s.body) {
        if (!s.ownFrame.body) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = s.ownFrame.endPosition;
            def.angle = s.ownFrame.endAngle;
            s.ownFrame.body = world.CreateBody(&def);
        }
        host = s.ownFrame.body;
    }
    for (const ConvexPart& part : s.parts) {
        b2FixtureDef def;
        def.density = 1.0f;
        def.filter.categoryBits = c.layer();
        def.filter.maskBits = c.mask();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (part.IsCircle()) {
            circle.m_p = part.vertices[0];
            circle.m_radius = part.radius;
            def.shape = &circle;
        } else {
            // Box2D welds corners closer than half a slop and gives up below three; such slivers only collide
            // through their neighbours.
            float area2 = 0.0f;
            for (int i = 0; i < part.count; ++i) area2 += b2Cross(part.vertices[i], part.vertices[(i + 1) % part.count]);
            if (area2 <= b2_linearSlop * b2_linearSlop) continue;
            polygon.Set(part.vertices, part.count);
            def.shape = &polygon;
        }
        s.fixtures.push_back(host->CreateFixture(&def));
    }
    if (s.body) s.body->ApplyMass();
}

// --- contacts ---

void PhysicsWorld::Impl::FindEntries() {
    live.clear();
    for (Collider2D* c : colliders) {
        ColliderState& s = *c->m_State;
        if (!s.live) continue;
        live.push_back(c);
        s.frame->Seal();
        s.sweptReady = false;
        s.looseReady = false;
    }

    nextTouching.clear();
    entries.clear();
    FindCandidates();
    for (auto [i, j] : candidates) {
        // A pair is tested from its dynamic side; two dynamic ones from the earlier registered.
        if (!live[i]->m_State->frame->dynamic) std::swap(i, j);
        Collider2D& a = *live[i];
        Collider2D& b = *live[j];
        const ColliderState& sa = *a.m_State;
        const ColliderState& sb = *b.m_State;
        if (!sa.frame->dynamic) continue;
        if (sb.frame == sa.frame) continue;
        if (!Testable(a, b)) continue;
        if (!Overlaps(sa.swept, sb.swept)) continue;
        TestPair(a, b);
    }
    // Entries and touches are sorted below, so the order the pairs were found in changes nothing.
    std::sort(nextTouching.begin(), nextTouching.end());
    touching.swap(nextTouching);
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        if (x.time != y.time) return x.time < y.time;
        if (x.first != y.first) return x.first < y.first;
        return x.second < y.second;
    });
}

void PhysicsWorld::Impl::EnsureSwept(ColliderState& s) {
    if (s.sweptReady) return;
    s.sweptReady = true;
    const PhysicsFrame& f = *s.frame;
    const b2Transform& start = f.startTransform;
    const b2Transform& end = f.endTransform;
    bool moved = f.Moved();
    // Between its end poses a turning part bulges out of the straight path by at most reach × turn² / 8.
    float turn = std::fabs(f.endAngle - f.startAngle);
    for (size_t i = 0; i < s.parts.size(); ++i) {
        ConvexPart& part = s.parts[i];
        part.ReachFrom(f.localCenter);
        // The start first: it is usually the pose the bounds were last worked out for.
        const b2AABB startBox = moved ? part.BoundsAt(start) : b2AABB{};
        part.swept = part.BoundsAt(end);
        if (moved) part.swept = Union(part.swept, startBox);
        if (turn > 0.0f) {
            float bulge = part.reach * turn * turn * 0.125f + PhysicsSettings::ContactTolerance;
            part.swept.lowerBound -= b2Vec2(bulge, bulge);
            part.swept.upperBound += b2Vec2(bulge, bulge);
        }
        s.swept = i == 0 ? part.swept : Union(s.swept, part.swept);
    }
}

const b2AABB& PhysicsWorld::Impl::LooseBounds(ColliderState& s) {
    if (s.looseReady) return s.loose;
    s.looseReady = true;
    const PhysicsFrame& f = *s.frame;
    float reach = 0.0f;
    for (ConvexPart& part : s.parts) {
        part.ReachFrom(f.localCenter);
        reach = std::max(reach, part.reach + part.radius);
    }
    // The same growth for a turn as the exact bounds get, and a margin for the rounding of placed vertices.
    const float turn = std::fabs(f.endAngle - f.startAngle);
    const float grow = reach * (1.0f + turn * turn * 0.125f) + PhysicsSettings::ContactTolerance + 1e-3f * (1.0f + reach);
    const b2Vec2 r(grow, grow);
    s.loose = {b2Min(f.sweep.c0, f.sweep.c) - r, b2Max(f.sweep.c0, f.sweep.c) + r};
    return s.loose;
}

void PhysicsWorld::Impl::FindCandidates() {
    // A uniform grid of cells about twice the size of a typical collider: each collider is entered in the
    // cells its bounds cover, and only colliders sharing a cell are paired, so the work grows with the
    // colliders and their real neighbours rather than with every pair. A pair sharing several cells is
    // reported from one of them only: the cell holding the larger of their lower corners.
    candidates.clear();
    cells.clear();
    large.clear();
    if (live.size() < 2) return;
    if (live.size() > PhysicsSettings::BroadphaseBruteForceUpTo) {
        // The grid needs everyone's bounds; parts yet to be made are made, and those without area leave.
        for (Collider2D* c : live) c->m_State->EnsureParts();
        live.erase(std::remove_if(live.begin(), live.end(), [](Collider2D* c) { return c->m_State->parts.empty(); }),
                   live.end());
        if (live.size() < 2) return;
    }
    if (live.size() <= PhysicsSettings::BroadphaseBruteForceUpTo) {
        // A handful of colliders, as in play: every pair is cheaper than a grid.
        for (uint32_t a = 0; a < live.size(); ++a)
            for (uint32_t b = a + 1; b < live.size(); ++b) {
                ColliderState& sa = *live[a]->m_State;
                ColliderState& sb = *live[b]->m_State;
                if (!sa.frame->dynamic && !sb.frame->dynamic) continue;
                // What the contact search would turn away anyway needs no bounds: the same body, two solids,
                // layers that do not meet.
                if (sa.frame == sb.frame || !Testable(*live[a], *live[b])) continue;
                sa.EnsureParts();
                sb.EnsureParts();
                if (sa.parts.empty() || sb.parts.empty()) continue;  // nothing to touch
                if (!Overlaps(LooseBounds(sa), LooseBounds(sb))) continue;  // then neither do the exact ones
                EnsureSwept(sa);
                EnsureSwept(sb);
                if (!Overlaps(sa.swept, sb.swept)) continue;
                candidates.emplace_back(a, b);
            }
        return;
    }
    float sum = 0.0f;
    for (Collider2D* c : live) {
        EnsureSwept(*c->m_State);
        const b2AABB& box = c->m_State->swept;
        sum += std::max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
    }
    const float size = std::max(2.0f * sum / static_cast<float>(live.size()), 1e-3f);
    const float inv = 1.0f / size;
    auto cellOf = [inv](float v) { return static_cast<int64_t>(std::floor(v * inv)); };
    for (uint32_t i = 0; i < live.size(); ++i) {
        const b2AABB& box = live[i]->m_State->swept;
        const int64_t x0 = cellOf(box.lowerBound.x), x1 = cellOf(box.upperBound.x);
        const int64_t y0 = cellOf(box.lowerBound.y), y1 = cellOf(box.upperBound.y);
        // One that spans many cells (a wide static shape) is paired with everyone instead.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > PhysicsSettings::MaxBroadphaseCells) {
            large.push_back(i);
            continue;
        }
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                cells.push_back({(static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) | static_cast<uint32_t>(x), i});
    }
    std::sort(cells.begin(), cells.end(), [](const CellEntry& a, const CellEntry& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    auto consider = [this](uint32_t a, uint32_t b) {
        if (!live[a]->m_State->frame->dynamic && !live[b]->m_State->frame->dynamic) return;  // neither moves itself
        candidates.emplace_back(std::min(a, b), std::max(a, b));
    };
    for (size_t begin = 0; begin < cells.size();) {
        size_t end = begin + 1;
        while (end < cells.size() && cells[end].key == cells[begin].key) ++end;
        const int64_t cx = static_cast<int32_t>(static_cast<uint32_t>(cells[begin].key));
        const int64_t cy = static_cast<int32_t>(static_cast<uint32_t>(cells[begin].key >> 32));
        for (size_t m = begin; m < end; ++m)
            for (size_t k = m + 1; k < end; ++k) {
                const b2AABB& a = live[cells[m].index]->m_State->swept;
                const b2AABB& b = live[cells[k].index]->m_State->swept;
                if (cellOf(std::max(a.lowerBound.x, b.lowerBound.x)) != cx ||
                    cellOf(std::max(a.lowerBound.y, b.lowerBound.y)) != cy)
                    continue;  // reported from another cell they share
                if (!Overlaps(a, b)) continue;
                consider(cells[m].index, cells[k].index);
            }
        begin = end;
    }
    for (size_t m = 0; m < large.size(); ++m)
        for (uint32_t other = 0; other < live.size(); ++other) {
            if (other == large[m]) continue;
            // Two large ones meet once: from the earlier of them in `large`.
            if (std::find(large.begin(), large.begin() + static_cast<std::ptrdiff_t>(m), other) !=
                large.begin() + static_cast<std::ptrdiff_t>(m))
                continue;
            consider(large[m], other);
        }
}

void PhysicsWorld::Impl::Integrate(float h) {
    // Box2D's own order of operations for a body alone on its island, so a world of triggers moves exactly
    // as Box2D would move it: gravity and damping for dynamic bodies, then the position, capped per step.
    const b2Vec2 gravity = world.GetGravity();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        b2Vec2 c = b->GetWorldCenter();
        float a = b->GetAngle();
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        if (b->GetType() == b2_dynamicBody) {
            const float mass = b->GetMass() > 0.0f ? b->GetMass() : 1.0f;
            const float invMass = 1.0f / mass;
            v += h * invMass * (b->GetGravityScale() * mass * gravity + b2Vec2(0.0f, 0.0f));
            w += 0.0f;  // no torque is ever applied
            v *= 1.0f / (1.0f + h * b->GetLinearDamping());
            w *= 1.0f / (1.0f + h * b->GetAngularDamping());
        }
        b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
        float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
        c += h * v;
        a += h * w;
        b->SetLinearVelocity(v);
        b->SetAngularVelocity(w);
        // A body at rest (a kinematic one its transform did not move) lands bit for bit where it stands:
        // placing it there again would only work out the same sine and cosine twice over. The turn of an
        // unchanged angle is the body's own, which Box2D always makes from its angle.
        const b2Transform& now = b->GetTransform();
        const bool sameAngle = SameBits(a, b->GetAngle());
        const b2Vec2 position = c - b2Mul(sameAngle ? now.q : b2Rot(a), b->GetLocalCenter());
        if (sameAngle && SameBits(position, now.p) && SameBits(b2Mul(now, b->GetLocalCenter()), b->GetWorldCenter()))
            continue;
        b->SetTransform(position, a);
    }
}

// Finds out two things: whether the pair touches at the end of the step, which is remembered for
// the next one, and when a new touch began, which becomes an entry.
void PhysicsWorld::Impl::TestPair(Collider2D& a, Collider2D& b) {
    const ColliderState& sa = *a.m_State;
    const ColliderState& sb = *b.m_State;
    const PhysicsFrame& fa = *sa.frame;
    const PhysicsFrame& fb = *sb.frame;
    const uint64_t key = PairKey(sa.serial, sb.serial);
    const bool wasTouching = std::binary_search(touching.begin(), touching.end(), key);
    const bool moving = fa.Moved() || fb.Moved();
    const b2Transform& endA = fa.endTransform;
    const b2Transform& endB = fb.endTransform;
    const b2Sweep& sweepA = fa.sweep;
    const b2Sweep& sweepB = fb.sweep;

    bool touchesAtEnd = false;
    // Any value above 1 means no touch found, since real times lie within the step.
    float began = 2.0f;
    for (const ConvexPart& pa : sa.parts) {
        for (const ConvexPart& pb : sb.parts) {
            if (!Overlaps(pa.swept, pb.swept)) continue;
            b2SimplexCache cache;
            cache.count = 0;
            bool endTouch = ConvexPart::Gap(pa, endA, pb, endB, cache) <= PhysicsSettings::ContactTolerance;
            touchesAtEnd = touchesAtEnd || endTouch;
            // A pair that already touched cannot enter again, so one touching pair of parts
            // settles it and the costly sweep is skipped.
            if (wasTouching) {
                if (touchesAtEnd) break;
                continue;
            }
            // Nothing can begin earlier than 0, but the loop goes on because `touchesAtEnd` may
            // still be open.
            if (began == 0.0f) continue;
            float t;
            if (!moving) {
                // Neither side moved, so the overlap was there from the start, for instance after
                // a collider was enabled on top of another.
                if (endTouch) began = 0.0f;
            } else if (ConvexPart::FirstTouch(pa, sweepA, pb, sweepB, t)) {
                began = std::min(began, t);
            } else if (endTouch) {
                // The sweep found nothing but the end poses touch: count it as a touch at the very
                // end.
                began = std::min(began, 1.0f);
            }
        }
        if (wasTouching && touchesAtEnd) break;
    }
    // A collider that passes right through another is not listed here but still makes an entry, so
    // its next pass is reported too.
    if (touchesAtEnd) nextTouching.push_back(key);
    if (!wasTouching && began <= 1.0f) {
        bool aFirst = sa.serial < sb.serial;
        entries.push_back({began, aFirst ? sa.serial : sb.serial, aFirst ? sb.serial : sa.serial, aFirst ? &a : &b,
                           aFirst ? &b : &a});
    }
}

namespace {

// Asked at delivery time, since an earlier handler may have switched off the collider, its object
// or its body after the search.
bool Reports(const Collider2D& c) {
    if (!c.isActiveAndEnabled() || c.IsDestroyed() || c.gameObject().IsDestroyed()) return false;
    const Rigidbody2D* rb = c.attachedRigidbody();
    return !rb || (rb->isActiveAndEnabled() && rb->simulated());
}

void SendTo(GameObject& object, Collider2D& other) {
    // Watches `other` through the loop: once a handler has destroyed it, the remaining components
    // are not called with a dead reference.
    Ref<Collider2D> keep(other);
    // The object's hook is running: freeing its tree now (DestroyImmediate, ClearForLoad) is refused.
    WalkGuard guard(WalkKind::Objects, &object, "OnTriggerEnter2D", &object);
    // Indexing, not iterators: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->IsDestroyed()) continue;
        c->OnTriggerEnter2D(other);
        if (!keep) return;
    }
}

void SendEnter(Collider2D& self, Collider2D& other) {
    Ref<GameObject> bodyObject;
    // The body's object is looked up before the first send, because a handler there may reparent
    // or destroy things; the Ref turns null if the object is gone.
    if (Rigidbody2D* rb = self.attachedRigidbody())
        if (&rb->gameObject() != &self.gameObject()) bodyObject = &rb->gameObject();
    SendTo(self.gameObject(), other);
    if (GameObject* o = bodyObject.Get()) SendTo(*o, other);
}

}  // namespace

void PhysicsWorld::Impl::Deliver() {
    if (entries.empty()) return;
    deliveries.clear();
    // All pointers become Refs before the first handler runs, while they are still known to be
    // valid.
    for (const Entry& e : entries) deliveries.push_back({e.a, e.b});
    entries.clear();
    // Handlers may disable, deactivate or destroy anything; each send checks again that both still report.
    for (size_t i = 0; i < deliveries.size(); ++i) {
        Collider2D* a = deliveries[i].a.Get();
        Collider2D* b = deliveries[i].b.Get();
        if (!a || !b || !Reports(*a) || !Reports(*b)) continue;
        SendEnter(*a, *b);
        // Fetched again because the first send ran handlers. If they disabled or destroyed either
        // side, the second collider gets no event.
        a = deliveries[i].a.Get();
        b = deliveries[i].b.Get();
        if (!a || !b || !Reports(*a) || !Reports(*b)) continue;
        SendEnter(*b, *a);
    }
    deliveries.clear();
}

}  // namespace engine

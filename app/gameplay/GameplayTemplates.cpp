/*
 * Builds the world objects of a round in code: the shield ring, the bubbles, the spikes and
 * rainbows that orbit, and the arena that holds them. The builders in the unnamed namespace create
 * one object tree each and store raw pointers to its parts in its main component, and the template
 * functions wrap them as prefabs. BuildArena places the face, orbit, launcher, pool and controller
 * under one root, hands the prefabs to the components that use them, and passes the filled
 * GameplayArena to WireArena last. The ring is only handed over as a prefab there, not built. The
 * pointers stay usable only while the scene keeps the objects alive.
 */
#include "app/gameplay/GameplayTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/core/Pool.h"
#include "game/model/GameContent.h"
#include "game/model/PhysicsLayers.h"
#include "game/model/SlotInfo.h"
#include "game/model/Tags.h"
#include "app/gameplay/EffectTemplates.h"
#include "app/gameplay/GameplayWiring.h"
#include "game/view/CameraShake.h"
#include "game/view/FXController.h"
#include "game/view/GameFaceUI.h"
#include "game/view/GameplaySound.h"
#include "game/view/IconContrast.h"
#include "game/play/FaceController.h"
#include "game/play/GameplayController.h"
#include "game/play/OrbitalController.h"
#include "game/play/OrbitalObject.h"
#include "game/play/OrbitalObjectRainbow.h"
#include "game/play/Projectile.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ScoreController.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"

namespace app {

using namespace engine;

namespace {

// Sorting orders of the gameplay's world objects.
constexpr int kFaceOrder = 5;
// Below kPieceOrder, so only the part of a rim that reaches past the pieces is seen, and a rim
// never covers a neighbouring piece.
constexpr int kRimOrder = 9;
constexpr int kPieceOrder = 10;
constexpr int kFragmentOrder = 11;
constexpr int kIconOrder = 12;
constexpr int kOrbitOrder = 14;
// The orders on both sides are taken as well: 15 by the trail and the two effect rings, 17 by the
// bubble's icon.
constexpr int kBubbleOrder = 16;

/// What costs a life if it is hit, whatever its shape: a spike is drawn in it, a blocked piece is edged
/// with it. Light steel, so it stands out from the darkest and the lightest background alike.
constexpr Color kHazard{0.84f, 0.87f, 0.94f, 1.0f};
/// World units of a blocked piece's edge.
constexpr float kHazardEdgeWidth = 0.07f;

// Adds the renderer to `o` and returns it by reference. Callers keep its address in component
// fields, so the renderer must stay on its object as long as that component uses it.
SpriteRenderer& Draw(GameObject& o, const Sprite& sprite, Color color, int order) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetColor(color);
    r.SetSortingOrder(order);
    return r;
}

/// The sector a ring-sector sprite covers, as (inner radius, outer radius, first edge, sweep).
struct Sector {
    float inner, outer, start, sweep;
};
// The sprite is as wide as the full circle the sector is cut from, so half its width is the outer
// radius. A width of 3.2 with an inner ratio of 0.5 gives radii 1.6 and 0.8. Angles are in
// degrees.
Sector SectorOf(const Sprite& s) {
    const float outer = s.size.x * 0.5f;
    return {outer * s.innerRatio, outer, s.startAngle, s.sweepAngle};
}

/// `s` grown by `width` world units all round: a ring sector keeps its centre (its radii and its edges move
/// out), any other shape grows about its middle.
Sprite RimOf(const Sprite& s, float width) {
    Sprite rim = s;
    if (s.kind == ShapeKind::RingSector) {
        const Sector sector = SectorOf(s);
        const float middle = (sector.inner + sector.outer) * 0.5f;
        // Turns the width into an angle at the middle radius, because the straight edges move by
        // rotation. For radii 1.15 and 1.6 and a width of 0.07, that is 0.07 / 1.375 radians,
        // about 2.9 degrees, so a sweep of 42 grows to about 47.8. The edge is therefore slightly
        // thinner than `width` at the inner radius and thicker at the outer one. A middle radius
        // of zero adds no angle, which avoids the division.
        const float degrees = middle > 0.0f ? width / middle * Mathf::Rad2Deg : 0.0f;
        // The inner radius stops at zero when the width is larger than the hole.
        rim = Sprite::RingSectorShape(sector.outer + width, std::max(0.0f, sector.inner - width),
                                      sector.start - degrees, sector.sweep + 2.0f * degrees);
        // The new shape starts with its own pivot, so the source's is copied to keep both sprites
        // on the same centre.
        rim.pivot = s.pivot;
        return rim;
    }
    // Twice the width, since each axis grows on both sides.
    rim.size = {s.size.x + 2.0f * width, s.size.y + 2.0f * width};
    return rim;
}

// Creates the ring with eight pieces under a separate root. Colliders, icons and fragments all
// derive from the sector of the normal image, so a change to that image moves them together. The
// block image only shapes the rim.
GameObject& BuildRing(Scene& scene, const SlotInfo& slotInfo) {
    GameObject& ring = scene.CreateGameObject("Ring");
    auto& controller = ring.AddComponent<ShieldController>();
    controller.m_SlotInfo = slotInfo;
    controller.m_BrokenForce = 1.0f;
    controller.m_PunchIntensity = 0.15f;
    controller.m_PunchSpeed = 0.2f;
    GameObject& root = scene.CreateGameObject("Root", &ring.transform());
    controller.m_ShieldRoot = &root.transform();

    Sector sector = SectorOf(slotInfo.m_NormalImage);
    // A normal image without width gives no radii to work with, so the shapes fall back to a
    // sector of 42 degrees centred on the +x axis. This leaves 3 degrees between pieces set 45
    // apart.
    if (sector.outer <= 0) sector = {1.15f, 1.6f, -21.0f, 42.0f};
    GameObject& hit = scene.CreateGameObject("HitPoint", &ring.transform());
    // Straight below the centre, halfway through the band: radii 1.15 and 1.6 put it at y =
    // -1.375. It hangs on the ring and not on the root, so turning the root leaves it in place.
    hit.transform().SetLocalPosition({0, -(sector.inner + sector.outer) * 0.5f, 0});
    controller.m_HitPoint = &hit.transform();

    std::vector<ShieldPiece*> pieces;
    for (int i = 0; i < 8; ++i) {
        // Slot 1 at the top, then clockwise; each piece's own +x axis points at its middle.
        const float center = 90.0f - 45.0f * static_cast<float>(i);
        // The angle falls by 45 per piece: Piece_1 stands at 90, Piece_3 at 0 and Piece_5 at -90,
        // which is the bottom, where the hit point lies before the root turns.
        GameObject& o = scene.CreateGameObject("Piece_" + std::to_string(i + 1), &root.transform());
        o.transform().SetLocalEulerAngles({0, 0, center});
        o.SetTag(Tags::Shield);
        auto& piece = o.AddComponent<ShieldPiece>();
        piece.m_Renderer = &Draw(o, slotInfo.m_NormalImage, Color::White(), kPieceOrder);
        piece.m_RendererRim = &Draw(scene.CreateGameObject("BlockRim", &o.transform()),
                                    RimOf(slotInfo.m_BlockImage, kHazardEdgeWidth), kHazard, kRimOrder);
        // Hidden at first; the rim marks a blocked piece.
        piece.m_RendererRim->SetEnabled(false);
        // The contact shape has no body of its own: it follows the turning root whatever the piece's
        // body (below) is switched to.
        auto& shape = o.AddComponent<PolygonCollider2D>();
        // The outline takes the inner radius first and an end angle, while RingSectorShape takes
        // the outer radius first and a sweep. Mixing the two up gives a wrong shape without a
        // compile error.
        shape.SetPoints(PolygonCollider2D::RingSectorOutline(sector.inner, sector.outer, sector.start,
                                                             sector.start + sector.sweep, 6));
        piece.m_Collider2D = &shape;
        GameObject& body = scene.CreateGameObject("Body", &o.transform());
        auto& rb = body.AddComponent<Rigidbody2D>();
        rb.SetBodyType(RigidbodyType2D::Kinematic);
        rb.SetGravityScale(0);
        piece.m_RigidBody2D = &rb;

        GameObject& icon = scene.CreateGameObject("Icon", &o.transform());
        // On the piece's own +x axis in the middle of the band, so it follows the piece round the
        // ring. Its scale is 0.6 of the band's thickness, 0.27 for radii 1.15 and 1.6.
        icon.transform().SetLocalPosition({(sector.inner + sector.outer) * 0.5f, 0, 0});
        const float iconSize = (sector.outer - sector.inner) * 0.6f;
        icon.transform().SetLocalScale({iconSize, iconSize, 1});
        piece.m_RendererIcon = &Draw(icon, slotInfo.m_BlockType.icon, Color(1, 1, 1, 0.9f), kIconOrder);
        auto& contrast = icon.AddComponent<IconContrast>();
        contrast.m_Icon = piece.m_RendererIcon;
        contrast.m_Background = piece.m_Renderer;

        GameObject& container = scene.CreateGameObject("Fragments", &o.transform());
        piece.m_BrokenPiecesContainer = &container.transform();
        const int n = GameplayLayout::FragmentsPerPiece;
        // The fragments divide the sweep evenly. If a piece had three, a sweep of 42 from -21
        // would give parts of 14 degrees starting at -21, -7 and 7.
        const float part = sector.sweep / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            // Each fragment's origin is its own middle, so the break pushes each one its own way.
            const float from = sector.start + part * static_cast<float>(k);
            const float mid = (from + part * 0.5f) * Mathf::Deg2Rad;
            const float r = (sector.inner + sector.outer) * 0.5f;
            // The middle of the part on the mean radius, measured from the ring's centre. It is
            // the fragment's position and, negated, its collider's offset.
            const Vector2 c{std::cos(mid) * r, std::sin(mid) * r};
            GameObject& f = scene.CreateGameObject("Fragment_" + std::to_string(k + 1), &container.transform());
            f.transform().SetLocalPosition({c.x, c.y, 0});
            // One degree is trimmed from each edge to show a gap between fragments, so a part must
            // be wider than 2 degrees. The collider below keeps the full part.
            Sprite s = Sprite::RingSectorShape(sector.outer, sector.inner, from + 1.0f, part - 2.0f);
            s.pivot = {0.5f - c.x / s.size.x, 0.5f - c.y / s.size.y};
            auto& fr = Draw(f, s, Color::White(), kFragmentOrder);
            fr.SetEnabled(false);
            // Fragments fly on their own layer, which bubbles do not meet: debris is never a hit. The
            // shape is the fragment's part of the sector, around the fragment's own origin.
            auto& fb = f.AddComponent<Rigidbody2D>();
            // A fragment waits hidden, kinematic and out of the simulation. All three have to
            // change before it can be seen falling.
            fb.SetBodyType(RigidbodyType2D::Kinematic);
            fb.SetSimulated(false);
            fb.SetMass(0.2f);
            fb.SetGravityScale(1.0f);
            auto& fs = f.AddComponent<PolygonCollider2D>();
            fs.SetPoints(PolygonCollider2D::RingSectorOutline(sector.inner, sector.outer, from, from + part, 2));
            // The outline is computed around the ring's centre, but the fragment sits at `c`;
            // shifting by -c puts the shape back over its part of the piece.
            fs.SetOffset({-c.x, -c.y});
            fs.SetLayer(PhysicsLayers::Fragments);
            fs.SetMask(PhysicsLayers::FragmentsMask);
        }
        controller.m_ShieldPieces.emplace_back(&piece);
        pieces.push_back(&piece);
    }
    // A second pass, because the neighbours' pointers exist only once all the pieces do. Adding 7
    // modulo 8 steps back without going negative: piece 0 gets 7 and 1, piece 7 gets 6 and 0.
    for (int i = 0; i < 8; ++i) {
        pieces[static_cast<size_t>(i)]->m_AdjacentShields = {pieces[static_cast<size_t>((i + 7) % 8)],
                                                            pieces[static_cast<size_t>((i + 1) % 8)]};
    }
    return ring;
}

GameObject& BuildBubble(Scene& scene) {
    GameObject& o = scene.CreateGameObject("Bubble");
    auto& p = o.AddComponent<Projectile>();
    // The launcher shows the loaded bubble at LoadedScale, so the local radius is divided by it
    // and comes out as BubbleRadius in the world. With a scale of 0.5 the local radius would be
    // twice BubbleRadius. The picture, collider and effect rings all use this local radius.
    const float radius = GameplayLayout::BubbleRadius / GameplayLayout::LoadedScale;
    p.m_Renderer = &Draw(o, Sprite::Circle(radius * 2), Color::White(), kBubbleOrder);
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetGravityScale(0);
    rb.SetMass(1.0f);
    p.m_RigidBody2D = &rb;
    auto& shape = o.AddComponent<CircleCollider2D>();
    shape.SetRadius(radius);
    shape.SetLayer(PhysicsLayers::Bubbles);
    shape.SetMask(PhysicsLayers::BubblesMask);
    // Off along with the trail, and the body is kinematic, so a waiting bubble touches nothing
    // until it is switched on.
    shape.SetEnabled(false);
    p.m_Collider = &shape;
    auto& trail = o.AddComponent<TrailRenderer>();
    // A comet's tail: as wide as the bubble at its head, tapering to nothing a few bubbles behind.
    trail.SetTime(0.12f);
    trail.SetStartWidth(GameplayLayout::BubbleRadius * 1.8f);
    trail.SetEndWidth(0.0f);
    trail.SetSortingOrder(kBubbleOrder - 1);
    trail.SetEnabled(false);
    p.m_TrailRenderer = &trail;
    GameObject& icon = scene.CreateGameObject("Icon", &o.transform());
    p.m_RendererIcon = &Draw(icon, Sprite::Circle(1), Color(1, 1, 1, 0.9f), kBubbleOrder + 1);
    auto& contrast = icon.AddComponent<IconContrast>();
    contrast.m_Icon = p.m_RendererIcon;
    contrast.m_Background = p.m_Renderer;

    GameObject& fuse = scene.CreateGameObject("BombEffect", &o.transform());
    Draw(fuse, Sprite::RingShape(radius * 1.35f, radius * 1.1f), Color(0.15f, 0.12f, 0.2f), kBubbleOrder - 1);
    fuse.SetActive(false);
    GameObject& halo = scene.CreateGameObject("RainbowEffect", &o.transform());
    Sprite haloSprite = Sprite::RingShape(radius * 1.4f, radius * 1.05f);
    haloSprite.gradient = true;
    haloSprite.gradientBottom = Color(0.3f, 0.6f, 1.0f);
    haloSprite.gradientTop = Color(1.0f, 0.4f, 0.6f);
    Draw(halo, haloSprite, Color::White(), kBubbleOrder - 1);
    halo.SetActive(false);

    // A picture one unit wide at this scale is half as wide as the bubble, whose diameter is twice
    // the radius.
    const Vector3 iconScale{radius, radius, 1};
    Sprite star = Sprite::StarShape(5, 1.0f);
    // One row per projectile type. The bomb and the rainbow bomb share the fuse object, and the
    // default type has no effect object. The pointers refer to this bubble's own children.
    p.m_Config = {
        {ProjectileType::DEFAULT, {Sprite{}, Sprite{}, iconScale, {}}},
        {ProjectileType::BOMB, {Sprite{}, Sprite{}, iconScale, &fuse}},
        {ProjectileType::RAINBOW, {Sprite{}, star, iconScale * 1.2f, &halo}},
        {ProjectileType::RAINBOW_BOMB, {Sprite{}, star, iconScale * 1.2f, &fuse}},
    };
    return o;
}

// Builds either kind of orbiting object. The tag separates them on contact, and the trail is set
// through the base class, so both kinds get it the same way.
GameObject& BuildOrbital(Scene& scene, bool rainbow) {
    GameObject& o = scene.CreateGameObject(rainbow ? "Rainbow" : "Spike");
    OrbitalObject& orbital = rainbow ? static_cast<OrbitalObject&>(o.AddComponent<OrbitalObjectRainbow>())
                                     : o.AddComponent<OrbitalObject>();
    o.SetTag(rainbow ? Tags::Rainbow : Tags::Obstacle);
    if (rainbow) {
        Sprite s = Sprite::StarShape(5, 0.55f);
        s.gradient = true;
        s.gradientBottom = Color(0.3f, 0.7f, 1.0f);
        s.gradientTop = Color(1.0f, 0.45f, 0.7f);
        Draw(o, s, Color::White(), kOrbitOrder);
        o.AddComponent<CircleCollider2D>().SetRadius(0.27f);
    } else {
        // Points outwards from the orbit (the object's +x axis is radial).
        Draw(o, Sprite::RegularPolygon(3, 0.5f), kHazard, kOrbitOrder);
        o.transform().SetLocalEulerAngles({0, 0, 0});
        o.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    }
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.SetTime(0.3f);
    trail.SetWidth(0.2f);
    trail.SetStartColor(rainbow ? Color(1, 0.8f, 0.95f, 0.6f) : kHazard.WithAlpha(0.35f));
    trail.SetEnabled(false);
    orbital.m_Trail = &trail;
    return o;
}

}  // namespace

// The builder keeps a pointer to `slotInfo`, not a copy, so the object must outlive the prefab and
// each ring built from it. A temporary must not be passed.
Prefab RingTemplate(const SlotInfo& slotInfo) {
    const SlotInfo* info = &slotInfo;
    return Prefab::Of<ShieldController>("Ring", [info](Scene& scene) -> GameObject& { return BuildRing(scene, *info); });
}

Prefab BubbleTemplate() { return Prefab::Of<Projectile>("Bubble", [](Scene& scene) -> GameObject& { return BuildBubble(scene); }); }

Prefab SpikeTemplate() {
    return Prefab::Of<OrbitalObject>("Spike", [](Scene& scene) -> GameObject& { return BuildOrbital(scene, false); });
}

Prefab RainbowTemplate() {
    return Prefab::Of<OrbitalObjectRainbow>("Rainbow", [](Scene& scene) -> GameObject& { return BuildOrbital(scene, true); });
}

// Builds the arena around `center`, given in world space. The order matters: the pool needs the
// launcher's places, and the controller needs the face, orbit and launcher. `content` must outlive
// the arena, because the settings and the ring prefab point into it.
GameplayArena BuildArena(Scene& scene, const GameContent& content, Vector3 center) {
    GameplayArena arena;
    GameObject& root = scene.CreateGameObject("Gameplay");

    GameObject& face = scene.CreateGameObject("Face", &root.transform());
    face.transform().SetPosition(center);
    auto& faceController = face.AddComponent<FaceController>();
    // The collider is untagged: a bubble that meets only the face is the face outcome.
    face.AddComponent<CircleCollider2D>().SetRadius(GameplayLayout::FaceRadius);
    GameObject& picture = scene.CreateGameObject("Picture", &face.transform());
    Draw(picture, Sprite::Circle(GameplayLayout::FaceRadius * 2), Color(1.0f, 0.85f, 0.35f), kFaceOrder);
    GameObject& hitPoint = scene.CreateGameObject("HitPoint", &face.transform());
    hitPoint.transform().SetLocalPosition({0, -GameplayLayout::FaceRadius * 0.8f, 0});
    faceController.m_HitPoint = &hitPoint.transform();
    // Until a screen draws the face, the world picture shows it.
    face.AddComponent<TarvelFramework::GameFaceUI>().m_FaceObject = &picture;
    arena.face = &faceController;

    GameObject& orbit = scene.CreateGameObject("Orbit", &root.transform());
    orbit.transform().SetPosition(center);
    auto& orbital = orbit.AddComponent<OrbitalController>();
    orbital.m_SpikeTemplate = SpikeTemplate();
    orbital.m_RainbowTemplate = RainbowTemplate();
    orbital.m_OrbitRadius = GameplayLayout::OrbitRadius;
    arena.orbit = &orbital;

    GameObject& launcherObject = scene.CreateGameObject("Launcher", &root.transform());
    launcherObject.transform().SetPosition(center - Vector3{0, GameplayLayout::LauncherDrop, 0});
    auto& launcher = launcherObject.AddComponent<ProjectileLauncher>();
    launcher.m_ThrowForce = GameplayLayout::ThrowForce;
    launcher.m_ProjectileScale = GameplayLayout::QueueScale;
    launcher.m_ProjectileSelectedScale = GameplayLayout::LoadedScale;
    // The waiting bubbles line up to the left of the loaded one, in the launcher row, clear of the bomb
    // button at the row's left end.
    const Vector3 places[GameplayLayout::QueuePositions] = {{0, 0, 0}, {-0.62f, -0.1f, 0}, {-1.05f, -0.17f, 0}, {-1.45f, -0.22f, 0}};
    // Place 0 is the launcher's own position, where the loaded bubble sits. The table has four
    // entries: a smaller QueuePositions does not compile, while a larger one leaves the extra
    // places with a default Vector3, so both must change together.
    for (int i = 0; i < GameplayLayout::QueuePositions; ++i) {
        GameObject& q = scene.CreateGameObject("Queue_" + std::to_string(i), &launcherObject.transform());
        q.transform().SetLocalPosition(places[i]);
        launcher.m_ProjectileQueueLoaders.emplace_back(&q.transform());
    }
    GameObject& poolObject = scene.CreateGameObject("BubblePool", &root.transform());
    // At the last waiting place, so the loop above must have run and added at least one loader.
    poolObject.transform().SetPosition(launcher.m_ProjectileQueueLoaders.back()->position());
    auto& pool = poolObject.AddComponent<TarvelFramework::Pool>();
    pool.m_Template = BubbleTemplate();
    // The pool fills itself from its first listed object.
    GameObject& first = scene.Instantiate(pool.m_Template, &poolObject.transform());
    // Bubbles made from the template carry their Projectile on the root object, which this lookup
    // relies on.
    pool.m_PoolObjects.emplace_back(first.GetComponent<Projectile>());
    // One bubble for each queue place and four more for those already thrown; four places give
    // eight.
    pool.m_PoolCounter = GameplayLayout::QueuePositions + 4;
    pool.m_CreateNewItens = true;
    launcher.m_PoolController = &pool;
    arena.launcher = &launcher;
    arena.pool = &pool;

    GameObject& controllerObject = scene.CreateGameObject("GameplayController", &root.transform());
    auto& controller = controllerObject.AddComponent<GameplayController>();
    controller.m_GameSettings = &content.m_GameSettings;
    controller.m_ProjectileLauncher = &launcher;
    controller.m_FaceController = &faceController;
    controller.m_OrbitalController = &orbital;
    controller.m_ShieldControllerTemplate = RingTemplate(content.m_SlotInfo);
    arena.score = &controllerObject.AddComponent<ScoreController>();
    auto& fx = controllerObject.AddComponent<FXController>();
    fx.m_FXList = gameplay::DefaultEffects();
    arena.controller = &controller;
    arena.fx = &fx;
    arena.sound = &controllerObject.AddComponent<GameplaySound>();
    arena.shake = &controllerObject.AddComponent<CameraShake>();
    // Last, once each pointer set above is in the arena, since the wiring works from that struct
    // alone.
    WireArena(arena);
    return arena;
}

}  // namespace app

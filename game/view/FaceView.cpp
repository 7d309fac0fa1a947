#include "game/view/FaceView.h"

#include "engine/core/Scene.h"
#include "game/play/FaceController.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstring>

using namespace engine;

namespace {
/// A burst of sparks around the face when the level's progress is full; lives on the world face so it
/// draws over the ring, and its cycle is the wait before the level completes.
ParticleSystem& BuildCompletionEffect(FaceController& face) {
    GameObject& o = face.scene().CreateGameObject("CompletionEffect", &face.transform());
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main().duration = 0.8f;
    ps.main().loop = false;
    ps.main().playOnAwake = false;
    ps.main().startLifetime = MinMax(0.5f, 0.9f);
    ps.main().startSpeed = MinMax(2.0f, 4.0f);
    ps.main().startSize = MinMax(0.12f, 0.25f);
    ps.main().startColor = Color(1.0f, 0.9f, 0.4f);
    ps.emission().rateOverTime = 0.0f;
    ps.emission().bursts = {{0.0f, 40}, {0.25f, 20}};
    ps.shape().radius = 0.8f;
    ps.SetSortingOrder(50);
    return ps;
}
}  // namespace

void FaceView::Attach(FaceController& face) {
    face.m_SliderCounter = m_SliderCounter;
    // The screen draws the face from now on; the world object keeps the collider and the hit point.
    if (auto* world = face.GetComponent<TarvelFramework::GameFaceUI>(); world && world != this) {
        if (world->m_FaceObject && world->m_FaceObject.Get() != m_FaceObject.Get()) world->m_FaceObject->SetActive(false);
        world->Release();
    }
    if (!m_CompletionEffect) m_CompletionEffect = &BuildCompletionEffect(face);
    Observe(face);
    FollowWorldFace();
    if (isActiveAndEnabled()) ColliderOnScreen(true);
}

void FaceView::OnEnable() {
    if (m_Face) ColliderOnScreen(true);
}

void FaceView::OnDisable() { ColliderOnScreen(false); }

void FaceView::ColliderOnScreen(bool onScreen) {
    if (!m_Collider) return;
    m_Collider->SetEnabled(onScreen);
    if (m_Face)
        if (auto* world = m_Face->GetComponent<Collider2D>()) world->SetEnabled(!onScreen);
}

void FaceView::LateUpdate() {
    if (!m_Face) return;
    FollowWorldFace();
}

bool FaceView::Followed::Same(const Followed& o) const {
    auto bits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return faceObject == o.faceObject && face == o.face && own == o.own && mapped == o.mapped && bits(map, o.map) &&
           bits(worldRadius, o.worldRadius) && bits(designRadius, o.designRadius);
}

void FaceView::FollowWorldFace() {
    // A face at rest under a still camera: once a follow has set nothing, the same reading sets nothing again.
    Followed now{m_Face.Get(), m_Face->transform().poseStamp(), transform().poseStamp(), {}, false,
                 m_WorldRadius, m_DesignRadius};
    now.mapped = Canvas::WorldMapFor(transform(), now.map);
    if (m_Settled && now.Same(m_Followed)) return;
    FollowAsRead();
    m_Settled = transform().poseStamp() == now.own;
    m_Followed = now;
}

void FaceView::FollowAsRead() {
    Canvas::SetWorldPositionOf(transform(), Canvas::WorldPositionOf(m_Face->transform()));
    CanvasWorldMap map;
    if (m_WorldRadius <= 0.0f || m_DesignRadius <= 0.0f || !Canvas::WorldMapFor(transform(), map) || map.scale <= 0.0f)
        return;
    // The collider on this element is measured through the canvas, so it stays the world face's size too.
    const float k = m_WorldRadius / (m_DesignRadius * map.scale);
    const Vector3 scale = transform().localScale();
    if (std::abs(scale.x - k) > 1e-6f || std::abs(scale.y - k) > 1e-6f) transform().SetLocalScale({k, k, 1.0f});
}

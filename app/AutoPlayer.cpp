#include "app/AutoPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace app {

using namespace engine;

namespace {
// The bubble rises at about 24 units/s and meets the ring's lowest point after about this long.
constexpr float kTravelTime = 0.1f;  // seconds
constexpr float kRingBottom = 270.0f;  // degrees: where a bubble thrown from below meets the ring
constexpr float kPatience = 4.0f;      // seconds a player waits for its colour before throwing anyway

bool SameColor(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f;
}
}  // namespace

void AutoPlayer::Update() {
    float dt = Time::DeltaTime();
    if (m_Wait > 0.0f) {
        m_Wait -= dt;
        return;
    }
    if (TapPlayControl()) return;
    ConsiderThrow();
}

bool AutoPlayer::TapPlayControl() {
    GameObject* play = scene().Find("PlayButton");
    if (!play) return false;
    auto* button = play->GetComponent<Button>();
    if (!button || !play->rectTransform()) return false;
    Input::QueueTap(Canvas::DesignCenterOf(*play->rectTransform()));
    ++m_Taps;
    m_Wait = Mathf::Lerp(1.2f, 0.4f, m_Skill);
    return true;
}

void AutoPlayer::ConsiderThrow() {
    GameObject* ring = scene().Find("Ring");
    GameObject* bubble = scene().Find("Bubble");
    if (!ring || !bubble) return;
    auto* body = bubble->GetComponent<Rigidbody2D>();
    auto* bubbleLook = bubble->GetComponent<SpriteRenderer>();
    if (!body || !bubbleLook || body->velocity().SqrMagnitude() > 0.01f) return;  // still in flight

    // Where the ring will stand when the bubble gets there, from how fast it is turning now.
    float angle = ring->transform().eulerAngles().z;
    float speed = m_HaveRingAngle && Time::DeltaTime() > 0 ? Mathf::DeltaAngle(m_LastRingAngle, angle) / Time::DeltaTime() : 0.0f;
    m_LastRingAngle = angle;
    m_HaveRingAngle = true;
    float local = Mathf::Repeat(kRingBottom - (angle + speed * kTravelTime), 360.0f);

    bool match = false;
    for (Transform* child : ring->transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* piece = child->GetComponent<SpriteRenderer>();
        if (!piece || piece->sprite().kind != ShapeKind::RingSector) continue;
        float from = piece->sprite().startAngle;
        float into = Mathf::Repeat(local - from, 360.0f);
        if (into <= piece->sprite().sweepAngle) {
            match = SameColor(piece->color(), bubbleLook->color());
            break;
        }
    }
    // A skilled player waits for its colour; now and then anyone throws on a hunch, and nobody waits forever.
    m_Waited += Time::DeltaTime();
    bool hunch = Random::Range(0.0f, 1.0f) < (1.0f - m_Skill) * 0.05f;
    if (match || hunch || m_Waited > kPatience) {
        m_Waited = 0.0f;
        Input::QueueKeyDown(KeyCode::Space);
        ++m_Throws;
        m_Wait = Mathf::Lerp(0.8f, 0.25f, m_Skill);
    }
}

}  // namespace app

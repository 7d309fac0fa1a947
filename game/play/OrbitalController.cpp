/*
 * Keeps spikes and rainbows on a circular orbit. Creating an object picks its angle and puts it in
 * m_Objects, and LateUpdate then moves whatever that list holds. An object starts at scale zero
 * and grows by a tween, whose end switches its trail on and, for a rainbow, starts its lifetime.
 * Leaving the list and being destroyed are separate steps: a cleared object leaves first and
 * shrinks where it stands. Tween callbacks hold Refs and test them, because the object or the
 * controller may be gone when they run.
 */
#include "game/play/OrbitalController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/model/Utils.h"
#include "game/play/IGameplay.h"
#include "game/play/OrbitalObject.h"

using namespace engine;

// The old spikes leave m_Objects before the new ones are placed, so their angles don't count in
// the search for free arcs. Rainbows stay in the list, so they do count, and they take on the new
// wave speed too.
void OrbitalController::ConfigureWave(const SurfaceCircleWave& wave) {
    ClearEnemies();
    m_Speed = wave.m_OrbitalSpeedMultiplier;
    AddSpikes(wave.m_OrbitingSpikes);
}

void OrbitalController::AddSpikes(const std::vector<float>& spikes) {
    for (size_t i = 0; i < spikes.size(); ++i) AddSpike(spikes[i], 1.0f + 0.25f * static_cast<float>(i));
}

OrbitalObject* OrbitalController::CreateOrbitalObject(const Prefab& prefab) {
    if (!prefab) {
        Log::Error("OrbitalController: no template to copy");
        return nullptr;
    }
    GameObject& o = scene().Instantiate(prefab, &transform());
    OrbitalObject* object = o.GetComponent<OrbitalObject>();
    if (!object) {
        Log::Error("OrbitalController: the template has no OrbitalObject");
        scene().Destroy(o);
        return nullptr;
    }
    o.transform().SetLocalPosition(Vector3::Zero());
    // The angle is chosen before the object joins m_Objects; otherwise its own default angle of 0
    // would count as an occupied place.
    object->m_RotationAngle = FindBestPlaceToSpawn();
    o.SetName(o.name() + "_" + std::to_string(m_Objects.size()));
    object->Init(*this);
    m_Objects.emplace_back(object);
    return object;
}

OrbitalObject* OrbitalController::AddSpike(float speed, float delay) {
    OrbitalObject* spike = CreateOrbitalObject(m_SpikeTemplate);
    if (!spike) return nullptr;
    spike->m_Speed = speed;
    Transform& t = spike->transform();
    // The template's scale is kept as the tween's target before the object is set to zero.
    const Vector3 scale = t.localScale();
    t.SetLocalScale(Vector3::Zero());
    Ref<OrbitalObject> ref = spike;
    Tweens::Scale(t, scale, 0.5f).SetDelay(delay).OnComplete([ref] {
        if (ref && ref->m_Trail) ref->m_Trail->SetEnabled(true);
    });
    return spike;
}

OrbitalObject* OrbitalController::AddRainbow(float speed, float lifetime, float delay) {
    OrbitalObject* rainbow = CreateOrbitalObject(m_RainbowTemplate);
    if (!rainbow) return nullptr;
    // The sign is drawn at random, so a rainbow may circle either way at the given speed.
    rainbow->m_Speed = Random::Range(0, 2) == 0 ? speed : -speed;
    rainbow->m_IsRainbow = true;
    Transform& t = rainbow->transform();
    const Vector3 scale = t.localScale();
    t.SetLocalScale(Vector3::Zero());
    Ref<OrbitalObject> ref = rainbow;
    Ref<OrbitalController> self = this;
    Tweens::Scale(t, scale, 0.5f).SetDelay(delay).OnComplete([ref, self, lifetime] {
        if (ref && self) self->OnRainbowSpawned(*ref, lifetime);
    });
    return rainbow;
}

// The lifetime counts from full size, not from creation. The rainbow stays in the list while it
// shrinks at the end, so it goes on circling until it is removed and destroyed.
void OrbitalController::OnRainbowSpawned(OrbitalObject& rainbow, float lifeTime) {
    if (rainbow.m_Trail) rainbow.m_Trail->SetEnabled(true);
    Ref<OrbitalObject> ref = &rainbow;
    Ref<OrbitalController> self = this;
    Tweens::Scale(rainbow.transform(), 0.0f, 0.5f).SetDelay(lifeTime).OnComplete([ref, self] {
        if (!ref) return;
        if (self) self->Remove(*ref);
        ref->scene().Destroy(ref->gameObject());
    });
}

void OrbitalController::ShrinkAndDestroy(OrbitalObject& object, float duration) {
    // A grow or lifetime tween may still be running on this transform; it is stopped so that two
    // tweens don't drive the same scale.
    Tweens::Kill(object.transform());
    Ref<OrbitalObject> ref = &object;
    Tweens::Scale(object.transform(), 0.0f, duration).OnComplete([ref] {
        if (ref) ref->scene().Destroy(ref->gameObject());
    });
}

void OrbitalController::ClearEnemies() {
    // Remove erases from m_Objects, so the loop walks a copy.
    std::vector<Ref<OrbitalObject>> copy = m_Objects;
    for (auto& o : copy) {
        if (!o || o->m_IsRainbow) continue;
        Remove(*o);
        ShrinkAndDestroy(*o, 0.2f);
    }
}

// Unlike ClearEnemies, this takes the rainbows too. The objects are destroyed later, when their
// tweens end, so the list can be emptied right after the loop.
void OrbitalController::Clear() {
    for (auto& o : m_Objects)
        if (o) ShrinkAndDestroy(*o, 0.2f);
    m_Objects.clear();
}

void OrbitalController::Remove(OrbitalObject& orbitalObject) {
    // Entries whose object is already gone are dropped in the same pass.
    m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                   [&](const Ref<OrbitalObject>& o) { return !o || o.Get() == &orbitalObject; }),
                    m_Objects.end());
}

// Returns the middle of the widest gap between occupied angles, in degrees. An empty orbit gives
// 0, and a single object gives the point opposite it.
float OrbitalController::FindBestPlaceToSpawn() const {
    std::vector<float> angles;
    for (auto& o : m_Objects)
        if (o) angles.push_back(o->m_RotationAngle);
    if (angles.empty()) return 0.0f;
    if (angles.size() == 1) return angles[0] + 180.0f;
    for (float& a : angles) a = Utils::Clamp360(a);
    std::sort(angles.begin(), angles.end());
    // The first angle is repeated one turn later so that the gap across 0 is measured too. Angles
    // 10, 100 and 200 gain 370; the gaps are 90, 100 and 170, and the last gives (200 + 370) / 2 =
    // 285.
    angles.push_back(angles.front() + 360.0f);
    size_t best = 0;
    float bestGap = angles[1] - angles[0];
    for (size_t k = 1; k + 1 < angles.size(); ++k) {
        const float gap = angles[k + 1] - angles[k];
        if (gap > bestGap) {
            bestGap = gap;
            best = k;
        }
    }
    return (angles[best] + angles[best + 1]) * 0.5f;
}

void OrbitalController::LateUpdate() {
    const float scale = m_Gameplay ? m_Gameplay->TimeScale() : 1.0f;
    for (auto& ref : m_Objects) {
        OrbitalObject* o = ref.Get();
        if (!o) continue;
        const float a = o->m_RotationAngle;
        // With an own speed of 1, a wave speed of 2 and a time scale of 0.5, the object turns 1 *
        // 2 * 50 * 0.5 = 50 degrees per second.
        o->m_RotationAngle += Time::DeltaTime() * o->m_Speed * m_Speed * SPEED_MULTIPLIER * scale;
        const float r = a * Mathf::Deg2Rad;
        o->transform().SetLocalPosition({std::cos(r) * m_OrbitRadius, std::sin(r) * m_OrbitRadius, 0});
        o->transform().SetLocalRotation(Quaternion::Euler(0, 0, o->m_RotationAngle));
    }
}

/*
 * Runs a particle emitter: spawns particles at a steady rate and in timed bursts, ages and moves
 * them, and draws each one as a scaled, fading sprite. Public calls such as Play and Stop only
 * change flags, counters and the particle list; Simulate, driven once per Update, does the work
 * over time. Emission and particle life are separate, so a system that stops emitting still counts
 * as playing until its last particle dies. Particles are stored in the space they were born in,
 * and SpawnOne and Render must agree on which space that is.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {
// Equal ends use up no random number, so turning a constant into a range shifts all later draws of
// that system.
float Draw(Rng& rng, MinMax v) { return v.min == v.max ? v.min : rng.Range(v.min, v.max); }
}  // namespace

void ParticleSystem::Awake() {
    // Each system draws from its own generator, so emitting never shifts the gameplay sequence; that
    // generator is seeded from the shared one, so a run repeated with the seed it was given (or the one it
    // drew and reported) replays its particles too.
    const uint64_t high = static_cast<uint64_t>(Random::Range(0, std::numeric_limits<int>::max()));
    const uint64_t low = static_cast<uint64_t>(Random::Range(0, std::numeric_limits<int>::max()));
    // Both draws are non-negative ints, so `high` shifted by 31 sits above the bits of `low`
    // without overlap.
    m_Rng.Seed((high << 31) ^ low ^ (gameObject().creationIndex() * 0x9E3779B97F4A7C15ULL));
    // Reserves at most 256 up front; a larger maxParticles lets the vector grow on demand.
    m_Particles.reserve(static_cast<size_t>(std::min(m_Main.maxParticles, 256)));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Starting waits for the next Simulate, which reads playOnAwake then. A Play or Stop made
    // before that clears the flag and wins.
    m_PlayOnEnablePending = true;
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    DoStopAndClear();
}

void ParticleSystem::ForEachChildSystem(void (ParticleSystem::*fn)(), bool withChildren) {
    if (!withChildren) {
        (this->*fn)();
        return;
    }
    // The member list keeps its capacity between calls. The Do... methods passed in must not come
    // back through here, as that would change the list while it is being walked.
    m_ChildScratch.clear();
    gameObject().GetComponentsInChildren<ParticleSystem>(m_ChildScratch, true);
    for (ParticleSystem* p : m_ChildScratch) (p->*fn)();
}

void ParticleSystem::Play(bool withChildren) { ForEachChildSystem(&ParticleSystem::DoPlay, withChildren); }

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachChildSystem(behavior == StopBehavior::StopEmitting ? &ParticleSystem::DoStopEmitting
                                                              : &ParticleSystem::DoStopAndClear,
                       withChildren);
}

void ParticleSystem::Clear(bool withChildren) { ForEachChildSystem(&ParticleSystem::DoClear, withChildren); }

// Restarts the cycle from zero, so bursts fire again, but keeps particles that are still alive.
void ParticleSystem::DoPlay() {
    m_PlayOnEnablePending = false;
    m_Playing = true;
    m_Emitting = true;
    m_CycleTime = 0.0f;
    m_EmitAccumulator = 0.0f;
    m_NextBurst = 0;
}

void ParticleSystem::DoStopEmitting() {
    m_PlayOnEnablePending = false;
    m_Emitting = false;
    // With particles left, m_Playing stays set and the end of Simulate clears it later.
    if (m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::DoStopAndClear() {
    m_PlayOnEnablePending = false;
    m_Emitting = false;
    m_Playing = false;
    m_Particles.clear();
}

void ParticleSystem::DoClear() { m_Particles.clear(); }

// Works without playing too, since Simulate moves particles whatever the flags say. Spawns beyond
// maxParticles are dropped, not queued.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(m_Particles.size()) >= m_Main.maxParticles) return;
    Particle p;
    Vector2 offset = m_Shape.radius > 0 ? m_Rng.InsideUnitCircle() * m_Shape.radius : Vector2{};
    // The arc is centred on the rotation: rotation 90 with arc 60 gives 60 to 120 degrees.
    float dirDeg = m_Shape.rotation + (m_Shape.arc >= 360.0f ? m_Rng.Range(0.0f, 360.0f)
                                                               : m_Rng.Range(-0.5f, 0.5f) * m_Shape.arc);
    float a = dirDeg * Mathf::Deg2Rad;
    Vector2 dir{std::cos(a), std::sin(a)};
    if (m_Main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        Affine2 m = Affine2::FromTransform(t);
        p.position = m.Apply(offset);
        // Normalized so that the object's scale changes the direction at most, not the start
        // speed.
        dir = m.ApplyVector(dir).Normalized();
    } else {
        p.position = offset;
    }
    p.velocity = dir * Draw(m_Rng, m_Main.startSpeed);
    p.age = 0.0f;
    // The floor keeps Render's age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, Draw(m_Rng, m_Main.startLifetime));
    p.size = Draw(m_Rng, m_Main.startSize);
    p.rotation = Draw(m_Rng, m_Main.startRotation);
    p.color = m_Main.startColor;
    m_Particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (m_PlayOnEnablePending) {
        m_PlayOnEnablePending = false;
        if (m_Main.playOnAwake) DoPlay();
    }
    if (dt <= 0.0f) return;
    // Move and age the living first, so particles born this step start where they were emitted.
    const float gravity = m_Main.gravityModifier * RenderSettings::kGravity;
    // Clamped to 1 so a long step stops a particle rather than reversing it: drag 2 over 0.1 s
    // keeps 80% of the velocity.
    const float drag = Mathf::Clamp01(m_Lifetime.drag * dt);
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put so that it gets its step too.
            // Removal is cheap but changes the drawing order.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.velocity *= 1.0f - drag;
        p.position += p.velocity * dt;
        ++i;
    }

    if (m_Emitting) {
        float duration = std::max(1e-3f, m_Main.duration);
        float remaining = dt;
        while (remaining > 0.0f && m_Emitting) {
            // A step is cut at the cycle's end: with duration 1, time 0.9 and dt 0.3, it runs 0.1,
            // wraps, then runs 0.2.
            float step = std::min(remaining, duration - m_CycleTime);
            float end = m_CycleTime + step;
            m_EmitAccumulator += m_Emission.rateOverTime * step;
            int n = static_cast<int>(m_EmitAccumulator);
            // The fraction carries over: rate 10 at 0.25 s gives 2.5, so 2 spawn now and 3 next
            // time.
            m_EmitAccumulator -= static_cast<float>(n);
            Emit(n);
            // The cursor only moves forward, so bursts must be sorted by time; an early one listed
            // after a later one waits for it.
            while (m_NextBurst < m_Emission.bursts.size() && m_Emission.bursts[m_NextBurst].time <= end) {
                Emit(m_Emission.bursts[m_NextBurst].count);
                ++m_NextBurst;
            }
            m_CycleTime = end;
            remaining -= step;
            if (m_CycleTime >= duration) {
                if (m_Main.loop) {
                    m_CycleTime = 0.0f;
                    m_NextBurst = 0;
                } else {
                    m_Emitting = false;
                }
            }
        }
    }
    if (!m_Emitting && m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::Render(Painter& painter) {
    if (m_Particles.empty()) return;
    // World particles already had the transform applied at birth, so applying it here would count
    // it twice.
    Affine2 space = m_Main.simulationSpace == SimulationSpace::Local ? Affine2::FromTransform(transform())
                                                                     : Affine2::Identity();
    const Sprite& shape = m_ParticleSprite;
    const Material* mat = activeMaterial();
    for (const Particle& p : m_Particles) {
        float life = p.age / p.lifetime;
        // endSize is a factor on the start size: size 2 with endSize 0 is 1.5 at a quarter of its
        // life.
        float size = p.size * Mathf::LerpUnclamped(1.0f, m_Lifetime.endSize, life);
        if (size <= 0.0f) continue;
        Color c = p.color;
        c.a *= Mathf::LerpUnclamped(1.0f, m_Lifetime.endAlpha, life);
        // The particle shape's box is scaled so that its larger side is the particle's size.
        float k = size / std::max({shape.size.x, shape.size.y, 1e-6f});
        Affine2 model = space * Affine2::TRS(p.position, p.rotation, {k, k});
        painter.DrawSprite(shape, model, c, mat);
    }
}

}  // namespace engine

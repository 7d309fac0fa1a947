#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/model/SurfaceCircleWave.h"

class IGameplay;
class OrbitalObject;

/// Spikes and rainbows circling the ring. Centred on the ring; places each new object in the widest free
/// arc of the orbit, moves them all after the frame updates at the gameplay time scale, and removes them
/// when a wave or a level ends. Its gameplay (m_Gameplay, handed over where the scene is wired) gives it
/// the time scale and takes the rainbows its objects collect; without one it runs at time scale 1.
class OrbitalController : public engine::Component {
public:
    /// Degrees per second of an object whose own and wave speeds are 1 at time scale 1.
    static constexpr float SPEED_MULTIPLIER = 50.0f;

    // Authored: templates whose roots carry an OrbitalObject (an OrbitalObjectRainbow for the rainbow).
    engine::Prefab m_SpikeTemplate;
    engine::Prefab m_RainbowTemplate;
    float m_OrbitRadius = 0.0f;
    engine::Ref<IGameplay> m_Gameplay;

    // Run state.
    float m_Speed = 1.0f;
    std::vector<engine::Ref<OrbitalObject>> m_Objects;

    void ConfigureWave(const SurfaceCircleWave& surfaceCircleWave);
    void AddSpikes(const std::vector<float>& spikes);
    OrbitalObject* AddSpike(float speed, float delay);
    OrbitalObject* AddRainbow(float speed, float lifetime, float delay);
    void ClearEnemies();
    void Clear();
    void InitLevel() { Clear(); }
    void Remove(OrbitalObject& orbitalObject);
    float FindBestPlaceToSpawn() const;

    void LateUpdate() override;

private:
    OrbitalObject* CreateOrbitalObject(const engine::Prefab& prefab);
    void OnRainbowSpawned(OrbitalObject& rainbow, float lifeTime);
    void ShrinkAndDestroy(OrbitalObject& object, float duration);
};

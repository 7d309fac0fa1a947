#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}
struct GameplayEvents;

/// The pools of particle effects the game plays at a position, tinted with a colour (the burst of a lost
/// bubble in its colour). The single instance registers itself when created; the pools are built on its
/// first frame and then only reordered: playing an effect creates nothing. It plays the burst of every lost
/// bubble of the gameplay it listens to (Listen).
class FXController : public engine::Component {
public:
    enum class FXType : int32_t { BallHit = 0, BombHit = 1 };

    /// One effect kind: its template and its pool.
    struct FX {
        FXType m_Type = FXType::BallHit;
        /// Builds the effect; its root (or a child) carries the particle system played. It should not
        /// play on awake.
        engine::Prefab m_ParticleSystemTemplate;
        /// Copies made of the template; at least 1.
        int32_t m_PoolSize = 1;
        /// The copies, used in turn (built on the first frame).
        std::vector<engine::Ref<engine::ParticleSystem>> m_Pool;
    };

    std::vector<FX> m_FXList;

    /// The registered controller, else the first one found in the current scene; nullptr when none.
    static FXController* Instance();
    /// Forgets the registered controller (part of the process reset).
    static void ResetInstance() { s_Instance.Reset(); }

    /// "BallHit" or "BombHit".
    static const char* TypeName(FXType type);
    /// What is wrong with entry `index` of an effects list ("m_FXList[1].m_PoolSize must be at least 1"),
    /// or empty. Such an entry gets no pool.
    static std::string Problem(const std::vector<FX>& list, size_t index);

    /// Plays the effect of `fxType` at `position` (its own depth kept), after setting the start colour of
    /// every effect under this controller to `c`. The effect used is the pool's front copy, which then goes
    /// to the back, so with N copies the (N+1)-th play reuses the first copy whether or not it has ended.
    void PlayFX(FXType fxType, engine::Vector3 position, engine::Color c);
    /// The same, without changing any colour.
    void PlayFX(FXType fxType, engine::Vector3 position);
    /// Plays the BallHit burst of every lost bubble raised in `events`, in the bubble's colour, from now on.
    void Listen(GameplayEvents& events);

    /// Effects asked for so far, and where the last one was asked for (tests, the run's figures).
    int played() const { return m_Played; }
    engine::Vector3 lastPosition() const { return m_LastPosition; }

    void Awake() override;
    /// Builds the pools.
    void Start() override;
    void OnDestroy() override;

private:
    FX* Entry(FXType type);
    void PlayAt(FXType fxType, engine::Vector3 position);
    int m_Played = 0;
    engine::Vector3 m_LastPosition{};
    /// The front copy of the entry's pool, or nullptr (logged once per type).
    engine::ParticleSystem* Front(FXType type, FX*& entry);
    void BuildPools();

    static engine::Ref<FXController> s_Instance;
    /// Every particle system under the controller (inactive ones included), for the shared tint.
    std::vector<engine::Ref<engine::ParticleSystem>> m_AllSystems;
    bool m_Built = false;
    uint32_t m_ReportedTypes = 0;
};

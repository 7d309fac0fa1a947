/*
 * Plays pooled particle effects at a position. BuildPools runs once, from Start or from the first
 * request if that comes earlier, and fills one pool per valid list entry plus a flat list of the
 * systems under the controller. A tinted play recolours that whole list and then goes through the
 * same PlayAt as an untinted one. PlayAt takes the pool's front system and moves it to the back;
 * Front itself never reorders.
 */
#include "game/view/FXController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/GameplayEvents.h"

#include <algorithm>
#include <cstdio>

engine::Ref<FXController> FXController::s_Instance;

FXController* FXController::Instance() {
    if (!s_Instance) {
        if (engine::Scene* scene = engine::Scene::Current()) s_Instance = scene->FindObjectOfType<FXController>(true);
    }
    return s_Instance.Get();
}

const char* FXController::TypeName(FXType type) {
    switch (type) {
        case FXType::BallHit: return "BallHit";
        case FXType::BombHit: return "BombHit";
    }
    return "Unknown";
}

// Only the first problem found is reported, the pool size before the template. An index outside
// the list throws, because of at().
std::string FXController::Problem(const std::vector<FX>& list, size_t index) {
    const FX& fx = list.at(index);
    const std::string key = "m_FXList[" + std::to_string(index) + "]";
    if (fx.m_PoolSize < 1) return key + ".m_PoolSize must be at least 1 (an empty effects pool cannot play)";
    if (!fx.m_ParticleSystemTemplate) return key + ".m_ParticleSystemTemplate is missing";
    return {};
}

// The latest controller to wake replaces an earlier one.
void FXController::Awake() { s_Instance = this; }

void FXController::Listen(GameplayEvents& events) {
    events.missed.Add(*this, [this](BubbleContact, engine::Vector3 at, engine::Color color) {
        PlayFX(FXType::BallHit, at, color);
    });
}

void FXController::OnDestroy() {
    // Clears the registration only if it is still this object's, so destroying an older controller
    // leaves a newer one registered.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void FXController::Start() { BuildPools(); }

void FXController::BuildPools() {
    if (m_Built) return;
    // Set before the work, so the pools are built once even if entries turn out faulty.
    m_Built = true;
    for (size_t i = 0; i < m_FXList.size(); ++i) {
        FX& fx = m_FXList[i];
        fx.m_Pool.clear();
        if (const std::string problem = Problem(m_FXList, i); !problem.empty()) {
            engine::Log::Error("FXController: " + problem);
            // The entry keeps an empty pool, which Front later reports when the effect is asked
            // for.
            continue;
        }
        engine::GameObject& poolObject = scene().CreateGameObject(std::string("Pool_") + TypeName(fx.m_Type));
        poolObject.transform().SetParent(&transform(), false);
        poolObject.transform().SetLocalPosition({0, 0, 0});
        fx.m_Pool.reserve(static_cast<size_t>(fx.m_PoolSize));
        for (int32_t n = 0; n < fx.m_PoolSize; ++n) {
            engine::GameObject& copy = scene().Instantiate(fx.m_ParticleSystemTemplate, &poolObject.transform());
            char name[16];
            // Pads the copy's number to three digits: 7 becomes "007".
            std::snprintf(name, sizeof name, "%03d", static_cast<int>(n));
            copy.SetName(name);
            engine::ParticleSystem* system = copy.GetComponentInChildren<engine::ParticleSystem>(true);
            if (!system) {
                engine::Log::Error(std::string("FXController: the template of ") + TypeName(fx.m_Type) +
                                   " has no particle system");
                // The copy stays under the pool object but is not listed, so the pool can hold
                // fewer systems than m_PoolSize.
                continue;
            }
            fx.m_Pool.emplace_back(system);
        }
    }
    std::vector<engine::ParticleSystem*> systems;
    // Gathered after the loop so that the new copies are included in the shared tint.
    gameObject().GetComponentsInChildren(systems, true);
    m_AllSystems.assign(systems.begin(), systems.end());
}

FXController::FX* FXController::Entry(FXType type) {
    // The first entry of a type wins; a second one with the same type gets a pool but is not
    // played.
    for (FX& fx : m_FXList)
        if (fx.m_Type == type) return &fx;
    return nullptr;
}

engine::ParticleSystem* FXController::Front(FXType type, FX*& entry) {
    // An effect asked for before the first frame still finds its pool.
    BuildPools();
    entry = Entry(type);
    engine::ParticleSystem* front = nullptr;
    if (entry && !entry->m_Pool.empty()) front = entry->m_Pool.front().Get();
    if (!front) {
        // One bit per type limits the error to a single log: BallHit uses bit value 1, BombHit 2.
        const uint32_t bit = 1u << (static_cast<uint32_t>(type) & 31u);
        if (!(m_ReportedTypes & bit)) {
            m_ReportedTypes |= bit;
            engine::Log::Error(std::string("FXController: no effect to play for ") + TypeName(type) +
                               (entry ? " (its pool is empty)" : " (no entry in m_FXList)"));
        }
    }
    return front;
}

void FXController::PlayFX(FXType fxType, engine::Vector3 position, engine::Color c) {
    // Counts requests, not bursts: it rises even when there is nothing to play.
    ++m_Played;
    m_LastPosition = position;
    FX* entry = nullptr;
    // Called here for two reasons: it makes sure the pools and m_AllSystems exist before the tint,
    // and it skips the tint when no effect can play. PlayAt gets the same system again, since the
    // pool has not been rotated yet.
    engine::ParticleSystem* system = Front(fxType, entry);
    if (!system) return;
    // Every pooled effect takes the new colour, also one still showing an earlier burst: the effects share
    // one tint, like the single burst they stand for.
    for (const auto& other : m_AllSystems)
        if (other) other->SetStartColor(c);
    PlayAt(fxType, position);
}

void FXController::PlayFX(FXType fxType, engine::Vector3 position) {
    ++m_Played;
    m_LastPosition = position;
    PlayAt(fxType, position);
}

void FXController::PlayAt(FXType fxType, engine::Vector3 position) {
    FX* entry = nullptr;
    engine::ParticleSystem* system = Front(fxType, entry);
    if (!system) return;
    engine::Transform& t = system->transform();
    // Only x and y follow the request; z stays the effect's own.
    t.SetPosition({position.x, position.y, t.position().z});
    system->Play();
    // Moves the front to the back: [a, b, c] becomes [b, c, a]. `entry` is non-null and its pool
    // non-empty here, because Front returned a system.
    std::rotate(entry->m_Pool.begin(), entry->m_Pool.begin() + 1, entry->m_Pool.end());
}

/*
 * Advances the playing time by the frame's step and joins or leaves the gameplay bus, whose
 * callbacks switch the counting on and off.
 */
#include "framework/ads/PlayTimeClock.h"

#include "engine/core/Time.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void PlayTimeClock::Tick() {
    if (m_UpdateTimer) m_RealtimeSinceStartup += engine::Time::DeltaTime();
}

void PlayTimeClock::Listen(const engine::Object& owner) {
    Game::AddListener(engine::Ref<ICoreGameplayListener>(owner, this));
}

void PlayTimeClock::StopListening(const engine::Object& owner) {
    // Without a manager or a bus there is nothing to leave, so the removal is skipped.
    if (BaseGameManager* m = BaseGameManager::Instance())
        if (CoreGameplayListenerManager* bus = m->ListenerManager())
            bus->RemoveListener(engine::Ref<ICoreGameplayListener>(owner, this));
}

}  // namespace TarvelFramework

/*
 * Adds up scaled frame time while gameplay callbacks keep m_UpdateTimer set, listening for them
 * from the first frame until destruction.
 */
#include "framework/ads/GameTimerCounter.h"

#include "engine/core/Time.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void GameTimerCounter::Start() {
    Game::AddListener(engine::Ref<ICoreGameplayListener>(*this, this));
    m_UpdateTimer = false;
}

void GameTimerCounter::Update() {
    if (m_UpdateTimer) m_RealtimeSinceStartup += engine::Time::DeltaTime();
}

void GameTimerCounter::OnDestroy() {
    // Without a game manager or its listener list there is nothing to leave.
    if (BaseGameManager* m = BaseGameManager::Instance())
        if (CoreGameplayListenerManager* bus = m->ListenerManager())
            bus->RemoveListener(engine::Ref<ICoreGameplayListener>(*this, this));
}

}  // namespace TarvelFramework

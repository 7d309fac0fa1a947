/*
 * Registers the playing-time counter on its first frame, leaving it stopped.
 */
#include "framework/ads/GameTimerCounter.h"

namespace TarvelFramework {

void GameTimerCounter::Start() {
    Listen(*this);
    m_UpdateTimer = false;
}

}  // namespace TarvelFramework

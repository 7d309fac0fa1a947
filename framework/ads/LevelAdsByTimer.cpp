/*
 * Takes the timer off the gameplay bus at destruction, after the base's own OnDestroy.
 */
#include "framework/ads/LevelAdsByTimer.h"

namespace TarvelFramework {

void LevelAdsByTimer::OnDestroy() {
    BaseLevelAds::OnDestroy();
    StopListening(*this);
}

}  // namespace TarvelFramework

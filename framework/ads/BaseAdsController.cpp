#include "framework/ads/BaseAdsController.h"

namespace TarvelFramework {

void BaseAdsController::ShowRewardAds() { m_MyAddClicked = true; }

}  // namespace TarvelFramework

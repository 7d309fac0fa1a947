#pragma once

// LevelAdsByLevelCounter is declared beside its base.
#include "framework/ads/BaseLevelAds.h"

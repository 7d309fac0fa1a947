#pragma once

#include "game/model/ProjectileInfo.h"
#include "game/model/ProjectileType.h"

/// One look entry of the bubble template: the kind and how it looks.
struct ProjectilesConfig {
    ProjectileType m_ProjectileType = ProjectileType::DEFAULT;
    ProjectileInfo m_ProjectileInfo;
};

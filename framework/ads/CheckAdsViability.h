#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace TarvelFramework {

/// Shows a loading sign until a placement is ready, then turns itself off. While it is enabled the
/// placement is not ready yet (the power-up buttons read it that way).
class CheckAdsViability : public engine::Component {
public:
    void Update() override;
    /// Hides the sign.
    void OnDisable() override;

    std::string m_AdID;
    engine::Ref<engine::GameObject> m_LoadingSign;
};

}  // namespace TarvelFramework

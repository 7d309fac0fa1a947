#pragma once

#include "engine/core/Component.h"

namespace TarvelFramework {

/// Grows its object from nothing to its size each time it shows, after a delay, with an overshoot: the
/// stars of a won level landing one after the other. Real time, like the screens' entrances.
class PopIn : public engine::Component {
public:
    /// Real seconds after showing before it starts to grow.
    float m_Delay = 0.0f;
    float m_Seconds = 0.35f;

    void OnEnable() override;
};

}  // namespace TarvelFramework

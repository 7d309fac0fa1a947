#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// The pooled effects of the gameplay (bursts where a bubble is lost). A single instance, found like the
/// gameplay controller. For now it only counts what it was asked to play; the pooled particle effects are
/// still to be written behind `PlayFX`.
class FXController : public engine::Component {
public:
    enum class FXType : int32_t { BallHit = 0 };

    /// The registered instance, else the first one in the scene (registered then); null when there is none.
    static FXController* Instance();

    void PlayFX(FXType type, engine::Vector3 position, engine::Color color) {
        (void)type;
        m_LastPosition = position;
        m_LastColor = color;
        ++m_Played;
    }

    void Awake() override;
    void OnDestroy() override;

    int played() const { return m_Played; }
    engine::Vector3 lastPosition() const { return m_LastPosition; }
    engine::Color lastColor() const { return m_LastColor; }

private:
    int m_Played = 0;
    engine::Vector3 m_LastPosition{};
    engine::Color m_LastColor{};
};

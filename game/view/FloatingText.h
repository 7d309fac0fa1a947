#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Carries a floating text copy from its activation to its removal: it rises, fades out over the end of
/// its life (its size stays, so the label is rasterised once) and destroys its own object when the life is over. The copy removes itself, so nothing that
/// made it (a screen that hides, a controller that goes away) has to outlive it.
class FloatingText : public engine::Component {
public:
    /// Game seconds from activation to removal.
    float m_Lifetime = 4.0f;
    /// World units per game second, upwards.
    float m_RiseSpeed = 0.6f;
    /// Game seconds at the end of the life over which the text fades to nothing.
    float m_FadeTime = 1.0f;
    /// World units a text moves up, in its first moments, for each other floating text that appeared less
    /// than a quarter of a second before it (several awards at once stack instead of covering one
    /// another); 0 turns it off.
    float m_StackSpacing = 0.0f;

    /// Game seconds since activation.
    float age() const { return m_Age; }

    void OnEnable() override;
    void Update() override;

private:
    float m_Age = 0.0f;
    /// What is left of the stacking move (world units).
    float m_StackLeft = 0.0f;
    bool m_Removing = false;
};

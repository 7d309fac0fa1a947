#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class IColorTarget;
}

/// Carries a floating text copy from its activation to its removal: it rises, fades out over the end of
/// its life (its size stays, so the label is rasterised once) and destroys its own object when the life is
/// over. The copy removes itself, so nothing that made it (a screen that hides, a controller that goes away)
/// has to outlive it.
///
/// Texts that float from one place never print over each other: a new one appears at the bottom of the
/// column and pushes those still too close above it up, so that every two stay m_StackSpacing apart; it
/// comes in over that short move, so no two are ever seen printed over each other.
class FloatingText : public engine::Component {
public:
    /// Game seconds from activation to removal.
    float m_Lifetime = 4.0f;
    /// World units per game second, upwards.
    float m_RiseSpeed = 0.6f;
    /// Game seconds at the end of the life over which the text fades to nothing.
    float m_FadeTime = 1.0f;
    /// World units that every two floating texts keep between them, at least a line of the text: a new one
    /// lifts those that are closer above it (in a short move); 0 turns it off.
    float m_StackSpacing = 0.0f;
    /// Texts in a column at most; the oldest, lifted above that many places, fade out at once.
    int m_StackPlaces = 4;

    /// Game seconds since activation.
    float age() const { return m_Age; }

    /// Ends the text within `seconds` (game time): it fades from where its fade is now to nothing and
    /// removes itself; a text with less life left keeps its own end. A wave or a level that is over takes its
    /// texts with it this way.
    void Dismiss(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// What shows the text (its alpha is set every frame), found on activation and again only once it is gone.
    engine::IColorTarget* Shown();

    engine::Ref<engine::IColorTarget> m_Shown;
    float m_Age = 0.0f;
    /// What is left of the stacking move (world units).
    float m_StackLeft = 0.0f;
    /// World units per game second of that move: it ends kStackTime after the latest lift.
    float m_StackSpeed = 0.0f;
    /// Game seconds it stays unseen at its start, while the texts it lifted make room.
    float m_Hidden = 0.0f;
    bool m_Removing = false;
};

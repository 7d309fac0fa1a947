#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/tween/TweenClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
class TextRenderer;
}
namespace TarvelFramework {
class ScoreUI;
}
struct GameplayEvents;
class FloatingText;

/// What a player sees of the score: every award pops a floating bonus-points text in the world and goes to
/// the score display (which keeps and shows the running score); every hit shows the combo count as a
/// bouncing "x" label, which a miss hides. It listens to the gameplay's scores (Listen) and sits where the
/// texts float from, beside the score controller on the gameplay screen.
///
/// The floating texts are world objects (an engine::TextRenderer under a FloatingText) copied from
/// m_TextBonusContainer at this component's world place (Canvas::WorldPositionOf: on a UI object it floats
/// its texts from where the camera shows it). Each copy removes itself after its life (its FloatingText), so
/// texts never outlive their time when the screen hides or this component goes. An inactive object floats
/// nothing; its awards still reach the score display. The texts of a wave go when the next one starts, and
/// all of them when the level is won, lost or cleared, so none is left behind an end screen or in the
/// next level.
class ScoreFeedback : public engine::Component {
public:
    /// The combo label ("3x"), hidden while the count is reset.
    engine::Ref<engine::Text> m_ComboField;
    engine::Ref<TarvelFramework::ScoreUI> m_ScoreUI;
    /// The text of the latest floating copy (each award writes the copy it makes).
    engine::Ref<engine::TextRenderer> m_TextBonus;
    /// The bonus-points template, copied for every award. Its root should carry a FloatingText so the copy
    /// moves and removes itself; a copy without one is removed after kBonusLifetime all the same.
    engine::Prefab m_TextBonusContainer;
    /// Played on the combo label at every hit, in order; each with its own delay added once more.
    std::vector<std::shared_ptr<const Corlen::Tween::TransformTweenClip>> m_ScaleClips;
    /// The shake played on the combo label at every hit.
    std::shared_ptr<const Corlen::Tween::TransformTweenClip> m_ShakeClip;

    /// Game seconds a floating text stays when its copy carries no FloatingText of its own.
    static constexpr float kBonusLifetime = 4.0f;
    /// Game seconds the floating texts have left when their wave is over (within the next wave's intro, so
    /// the wave's last awards are still read), and when their level is over.
    static constexpr float kWaveOverSeconds = 0.8f;
    static constexpr float kLevelOverSeconds = 0.25f;
    /// Local scale of every floating copy.
    static constexpr float kBonusScale = 0.2f;

    /// Shows the scores raised in `events` from now on, for as long as this component exists.
    void Listen(GameplayEvents& events);

    /// Where the floating texts appear, in world units.
    engine::Vector3 BonusPosition() const;

    void OnEnable() override;

private:
    void ShowHit(int combo, int points);
    void ResetCombo();
    void IncreaseScore(int additionalScore);
    void PlayAnimation();
    /// Puts a floating copy of the template at this component's place showing `bonus`.
    void ShowBonusPoints(const std::string& bonus);
    /// Every floating text this component made that is still there ends within `seconds`.
    void DismissTexts(float seconds);

    std::vector<engine::Ref<FloatingText>> m_Floating;
};

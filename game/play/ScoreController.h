#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/tween/TweenClip.h"
#include "game/model/ScoreData.h"

#include <cstdint>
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

/// Turns gameplay results into points and combo feedback; sits on the gameplay screen. Every hit raises
/// the combo count and scores the base points times the count before the hit (at least once the base), a
/// miss resets the count. Every award pops a floating bonus-points text in the world and goes to the
/// score display, which keeps the running score.
///
/// The floating texts are world objects (an engine::TextRenderer under a FloatingText) copied from
/// m_TextBonusContainer at the controller's world place (Canvas::WorldPositionOf: a controller on a UI
/// object floats its texts from where the camera shows it). Each copy removes itself after its life
/// (its FloatingText), so texts never outlive their time when the screen hides or the controller goes.
class ScoreController : public engine::Component {
public:
    /// The combo label ("3x"), hidden while the count is reset.
    engine::Ref<engine::Text> m_ComboField;
    engine::Ref<TarvelFramework::ScoreUI> m_ScoreUI;
    ScoreData m_ScoreData;
    /// The text of the latest floating copy (each award writes the copy it makes).
    engine::Ref<engine::TextRenderer> m_TextBonus;
    /// The bonus-points template, copied for every award. Its root should carry a FloatingText so the copy
    /// moves and removes itself; a copy without one is removed after kBonusLifetime all the same.
    engine::Prefab m_TextBonusContainer;
    /// Played on the combo label at every hit, in order; each with its own delay added once more.
    std::vector<std::shared_ptr<const Corlen::Tween::TransformTweenClip>> m_ScaleClips;
    /// The shake played on the combo label at every hit.
    std::shared_ptr<const Corlen::Tween::TransformTweenClip> m_ShakeClip;
    /// The combo count: consecutive hits since the last miss.
    int32_t m_CurrentValue = 0;
    /// What a reset returns the count to.
    int32_t m_InitialValue = 0;
    /// Rainbows collected since this component was created (never reset).
    int32_t m_RainbowsCounter = 0;

    /// Game seconds a floating text stays when its copy carries no FloatingText of its own.
    static constexpr float kBonusLifetime = 4.0f;
    /// Local scale of every floating copy.
    static constexpr float kBonusScale = 0.2f;

    /// A hit (true) scores and raises the combo, a miss resets it. Returns the new count (0 after a miss).
    int32_t SetResult(bool succeed);
    /// A rainbow was collected: its bonus, and the score "RAINBOWS" set to the rainbows since creation.
    void HitRainbow();
    /// A wave was completed: its bonus.
    void EndCircle();
    /// Reloads the score display from the stored scores.
    void ReloadScoreUI();

    /// The longest combo since this component was created.
    int32_t maxCombo() const { return m_MaxCombo; }
    /// Rainbows collected since this component was created.
    int32_t rainbowsHit() const { return m_RainbowsCounter; }

    /// Where the floating texts appear, in world units.
    engine::Vector3 BonusPosition() const;

    void OnEnable() override;

private:
    int32_t m_MaxCombo = 0;

    void ResetCombo();
    void IncreaseScore(int additionalScore);
    void PlayAnimation();
    /// Puts a floating copy of the template at the controller's place showing `bonus`.
    void ShowBonusPoints(const std::string& bonus);
    /// The one place a floating text is written.
    static void WriteBonusText(engine::TextRenderer& text, const std::string& bonus);
};

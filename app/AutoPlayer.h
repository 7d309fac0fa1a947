#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/automation/IAutoPlayView.h"

namespace app {

/// The built-in player of `--autoplay[=SKILL]`. It acts only through input, like a person: it taps the
/// control the screen in front offers (play, continue, next level) and presses Space to throw. What it knows
/// of the game comes from `m_View` alone: a skilled player waits until the piece the bubble will meet takes
/// the bubble (and lets a piece pass whose edge is all it would catch), an unskilled one throws on hunches and
/// reacts later, so the ring has turned on by the time its bubble leaves. Skill 0..1.
class AutoPlayer : public engine::Component {
public:
    float m_Skill = 0.8f;
    /// What the player sees; the game provides it. Without one the player does nothing.
    engine::Ref<TarvelFramework::IAutoPlayView> m_View;

    /// Taps and throws so far.
    int taps() const { return m_Taps; }
    int throwsMade() const { return m_Throws; }

    void Update() override;

private:
    bool TapControl(TarvelFramework::IAutoPlayView& view);
    void ConsiderThrow(TarvelFramework::IAutoPlayView& view);
    void Throw();

    float m_Wait = 1.0f;    // seconds before the next action
    float m_Waited = 0.0f;  // seconds spent waiting for a matching piece
    float m_Reacting = -1.0f;  // seconds until a throw already decided on; below 0 when none is
    int m_Taps = 0, m_Throws = 0;
    int m_Continues = 0;  // continues asked for through the lost screen's offer
    std::vector<TarvelFramework::AutoPlayControl> m_Controls;  // reused, so steady play allocates nothing
};

}  // namespace app

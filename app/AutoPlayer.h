#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "app/IAutoPlayView.h"

namespace engine {
class RectTransform;
}

namespace app {

/// The built-in player of `--autoplay[=SKILL]`. It acts only through input, like a person: it taps the
/// control the screen in front offers (play, continue, next level, the answer of a window) and presses
/// Space to throw. What it knows of the game comes from `m_View` alone: a skilled player waits until the
/// piece the bubble will meet takes the bubble (and lets a piece pass whose edge is all it would catch) and
/// no spike on the orbit will cross the bubble's way, and throws into a rainbow crossing it; an unskilled one
/// notices the orbit less often, throws on hunches and reacts later, so the ring has turned on by the time
/// its bubble leaves. Skill 0..1.
///
/// Pacing follows a person's: a screen or window is read for a moment once it has finished coming in
/// (longer at low skill) before its control is pressed, and the player's own clock is real time, so it
/// keeps reading while an ad or a window holds the game's time. Now and then it taps a power-up: the bomb
/// after a long wait for its colour or with a blocked piece of its colour ahead, the slow-down while the
/// ring turns fast; with the button empty it rarely takes the ad offer instead.
class AutoPlayer : public engine::Component {
public:
    float m_Skill = 0.8f;
    /// What the player sees; the game provides it. Without one the player does nothing.
    engine::Ref<app::IAutoPlayView> m_View;

    /// The player's own chances, apart from the game's shared generator: what a player does is input to
    /// the game, and a recording of that input plays the game back without the player.
    engine::Rng m_Random;

    /// Taps (controls and power-ups), throws and power-up taps so far.
    int taps() const { return m_Taps; }
    int throwsMade() const { return m_Throws; }
    int powerUpTaps() const { return m_PowerUpTaps; }

    /// Real seconds a player of `skill` looks at a screen that has come in before pressing on (without
    /// the few hundredths a person varies by).
    static float LookSeconds(float skill);

    void Update() override;

private:
    /// True while a control is offered (being read or just tapped): nothing is thrown then.
    bool AnswerScreen(app::IAutoPlayView& view, float dt);
    /// True when a power-up was tapped.
    bool ConsiderPowerUps(app::IAutoPlayView& view, const app::AutoPlayBubble& bubble);
    void ConsiderThrow(app::IAutoPlayView& view, float dt);
    void Throw();
    void Tap(const engine::RectTransform& rect);

    float m_Wait = 1.0f;    // real seconds before the next action
    float m_Waited = 0.0f;  // seconds spent waiting for a matching piece with a bubble ready
    float m_Reacting = -1.0f;  // seconds until a throw already decided on; below 0 when none is
    int m_Taps = 0, m_Throws = 0, m_PowerUpTaps = 0;
    int m_Continues = 0;  // continues asked for through the lost screen's offer

    // The control being read: which, since when, and where it stood last frame.
    std::string m_ReadName;
    engine::Ref<engine::RectTransform> m_ReadRect;
    float m_Looked = 0.0f, m_LookFor = 0.0f;
    engine::Vector2 m_ReadAt{};

    // Power-ups: each chance is weighed once (a bubble's long wait, a blocked piece, a fast stretch).
    bool m_BombWeighed = false;      // for the bubble in the launcher now
    bool m_SlowDownWeighed = false;  // for the fast stretch the ring is in now
    bool m_BlockedWeighed = false;   // for the blocked piece ahead now
    // The orbit: whether a spike (a rainbow) is in the bubble's way now, and whether the player noticed it.
    bool m_SpikeWeighed = false, m_SpikeSeen = false;
    bool m_RainbowWeighed = false, m_RainbowSeen = false;
    std::vector<app::AutoPlayControl> m_Controls;  // reused, so steady play allocates nothing
    std::vector<app::AutoPlayPowerUp> m_PowerUps;
};

}  // namespace app

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace app {

/// The built-in player of `--autoplay[=SKILL]`. It acts only through input, like a person: it taps the play
/// control when one is on screen and presses Space to throw. It reads the scene to decide when: a skilled
/// player waits until the piece the bubble will meet has the bubble's colour, an unskilled one throws
/// early and often. Skill 0..1 also sets how quickly it reacts.
class AutoPlayer : public engine::Component {
public:
    float m_Skill = 0.8f;
    /// Taps and throws so far.
    int taps() const { return m_Taps; }
    int throwsMade() const { return m_Throws; }

    void Update() override;

private:
    bool TapPlayControl();
    void ConsiderThrow();

    float m_Wait = 1.0f;  // seconds before the next action
    float m_Waited = 0.0f;  // seconds spent waiting for a matching piece
    float m_LastRingAngle = 0.0f;
    bool m_HaveRingAngle = false;
    int m_Taps = 0, m_Throws = 0;
};

}  // namespace app

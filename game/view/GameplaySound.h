#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/view/RouletteAudioController.h"

struct GameplayEvents;
class ShieldController;
class WaveFeedbackComponent;
namespace TarvelFramework {
class PowerUpController;
}

/// Everything the gameplay sounds like, in one place: which events play which one-shots, which loops start
/// and stop with what, and the ring's spin loop. It listens to the gameplay's events (Listen), the
/// power-up buttons' clicks and the wave announcements; nothing of the gameplay plays a sound itself.
///
/// One-shots play at pitch 1; loops are restarted from their beginning when they start again. The spin loop
/// is borrowed per ring (a RouletteAudioController from the ring's first spin event to its end), so every
/// new ring starts it afresh and a ring that goes gives back only its own loan.
class GameplaySound : public engine::Component {
public:
    /// Told the identifier of every sound started (one-shots and loops), for tests and tools; may be empty.
    std::function<void(const std::string&)> m_OnSoundPlayed;

    /// Plays the gameplay's sounds from `events` on, for as long as this component exists.
    void Listen(GameplayEvents& events);
    /// The click of a power-up button.
    void Listen(TarvelFramework::PowerUpController& powerUp);
    /// The announcement of a further wave or of the last one.
    void Listen(WaveFeedbackComponent& waves);

    /// The spin sound of `ring`, once the ring has spun (null before, and after the ring is gone).
    const RouletteAudioController* SpinOf(const ShieldController& ring) const;

    /// Plays `id` once at pitch 1.
    void PlayFX(const std::string& id);
    /// Stops `id`, then plays it as a loop.
    void PlayLoopSfx(const std::string& id);
    void StopFX(const std::string& id);

private:
    RouletteAudioController& SpinFor(const ShieldController& ring);
    void RingGone(const ShieldController& ring);

    /// One spin sound per ring that has spun and is not gone yet.
    std::vector<std::pair<const ShieldController*, RouletteAudioController>> m_Spins;
    /// Every loop started, so a level's end stops whichever still plays.
    std::vector<std::string> m_Loops;
};

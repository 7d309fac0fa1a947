#pragma once

#include "engine/core/Routine.h"
#include "game/model/GameSettings.h"
#include "game/play/GameplayEvents.h"

class FaceController;

/// What the gameplay's parts (the ring and its pieces, the bubbles, the launcher, the orbit) ask of the
/// gameplay that runs them. The gameplay hands itself to each part when it wires or makes it, so no part
/// looks the gameplay up or knows the class that implements this (GameplayController).
class IGameplay {
public:
    virtual ~IGameplay() = default;

    /// The events the gameplay and its parts raise.
    virtual GameplayEvents& Events() = 0;
    /// The gameplay time scale the ring and the orbit run at.
    virtual float TimeScale() const = 0;
    /// Runs `routine` on the gameplay, so it outlives the part that started it (a bubble's outcome, a broken
    /// piece's removal) and ends only with the gameplay.
    virtual void StartRoutine(engine::Routine routine) = 0;
    /// Counts the waves ended or abandoned; a bubble remembers the value it was thrown at.
    virtual int WaveSerial() const = 0;
    /// A piece broke: one point on the face.
    virtual void Point(const GameSettings::ShieldType* shieldType) = 0;
    /// A bubble was lost: one life.
    virtual void Kill() = 0;
    /// A rainbow was collected: the last queued bubble becomes a rainbow bubble and the pickup scores.
    virtual void RainbowCollected() = 0;
    /// The face in the middle of the ring (its hit point, its punch); null without one.
    virtual FaceController* Face() const = 0;
};

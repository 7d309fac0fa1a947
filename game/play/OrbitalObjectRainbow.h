#pragma once

#include "game/play/OrbitalObject.h"

/// A collectable rainbow: a bubble that touches it turns the last queued bubble into a rainbow bubble.
class OrbitalObjectRainbow : public OrbitalObject {
public:
    /// Leaves the orbit, makes the last queued bubble a rainbow bubble (none with an empty queue), counts
    /// for the score and destroys itself. A rainbow is collected once: two bubbles touching it in one
    /// frame collect it once.
    void Collect();
    bool IsCollected() const { return m_Collected; }

private:
    bool m_Collected = false;
};

#pragma once

#include "game/model/ColorGroup.h"

/// One slot of a ring: its colour group and whether it starts blocked.
///
/// The authored slots of a wave are content and are never written. The ring and its pieces play with the
/// run's copies (`ShieldRunState`), whose `m_WasReleased` remembers a released block for the rest of the run.
struct ShieldInfo {
    ColorGroup m_ColorGroup = ColorGroup::Group_A;
    /// The slot starts as a blocked piece.
    bool m_IsBlocked = false;
    /// The blocked piece has been released during play (run state; always false in the authored slots).
    bool m_WasReleased = false;

    /// Blocked and not released yet.
    bool IsBlocked() const { return m_IsBlocked && !m_WasReleased; }
    /// Writing `blocked` records a release (false) or takes it back (true); `m_IsBlocked` stays as authored.
    void IsBlocked(bool blocked) { m_WasReleased = !blocked; }
};

#pragma once

#include <array>
#include <map>
#include <memory>

#include "game/model/ShieldInfo.h"
#include "game/model/SurfaceCircleWave.h"

/// The slot records rings play with, held beside the loaded content for as long as the program runs.
///
/// The first time a wave is played its eight authored slots are copied here; every later ring of the same
/// wave gets the same records. A piece released during play sets `m_WasReleased` on its record, so the slot
/// is a normal piece whenever that wave comes again, while the authored wave stays untouched.
class ShieldRunState {
public:
    /// The run's eight records for `wave`, slot 1 at index 0: a new array each call, the same records.
    /// They live until `Clear` or the end of this object.
    std::array<ShieldInfo*, 8> GetShieldData(const SurfaceCircleWave& wave);
    /// Forgets every release (a fresh run).
    void Clear() { m_Slots.clear(); }

private:
    std::map<const SurfaceCircleWave*, std::unique_ptr<std::array<ShieldInfo, 8>>> m_Slots;
};

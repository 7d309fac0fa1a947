#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/sim/SimStudy.h"

namespace app {
class SceneAssembly;
}

namespace app::sim {

/// Plays one attempt in this process: the program's scene headless with the built-in player of `skill`,
/// seeded with `seed`, a fresh data folder at `dataDir`, started straight into level `level` at its first
/// wave with full lives. `assembly` may have preloaded the content.
AttemptResult PlayAttempt(std::unique_ptr<SceneAssembly> assembly, float skill, int level, uint64_t seed,
                          const std::string& dataDir);

/// Plays this shard's attempts of `study`, `jobs` at a time, each in a process of its own forked from this
/// one once the content is loaded, so every attempt starts from the same state whatever ran before it and
/// wherever. Fills `table` in study order. False (with a message on stderr) when the content does not load
/// or an attempt's process fails. With `progress`, a line on stderr tells how far it has come.
bool RunStudy(const Study& study, int jobs, bool progress, Table& table);

}  // namespace app::sim

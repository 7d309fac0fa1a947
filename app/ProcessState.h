#pragma once

#include <span>

namespace app {

/// Every piece of process-wide mutable state the program has, and the one reset that puts all of them back
/// as a fresh process has them, so that several runs in one process (the tests, one game after another)
/// start equal.
///
/// Each piece keeps its state and its own Reset where it lives, in its own layer (the clock, the shared
/// generator and the log in the engine's core; input, the application, the data directory and the service
/// stand-ins in the engine above it; the save table, the registration tables and the single instances in
/// the framework and the game), so no layer includes one above it. This table, in the layer above them
/// all, is the one place that names them all, and ResetProcessState the one reset. A new piece of
/// process-wide state (a static, a single instance, a table things register in) gets a Reset beside it and
/// a row here.
///
/// Who resets: tests/support/TestMain.cpp before and after every test of every suite, and app::Run before
/// it builds its scene.
///
/// Left alone on purpose: what the process sets up once and nothing changes afterwards (the scene's
/// standard systems, registered when the program loads; the open fonts, a cache of files; facts that hold
/// for the whole process, such as which component class is which (engine/core/ComponentType.h) and the
/// steepest slope of each ease; the transforms' change clock, which only ever counts up so that a kept
/// world position is never taken for a newer one), and scoped
/// state that ends with its scope (a scene, a walk, a log capture, an assertion capture). The reset checks
/// that no scene is alive and no walk is on: reset between runs, never inside one.
struct ProcessStatePiece {
    /// What it is ("engine::Time").
    const char* name;
    void (*reset)();
};

/// The pieces, in the order they are reset: the single instances first, then what they used, down to the
/// engine's core.
std::span<const ProcessStatePiece> ProcessStatePieces();

/// Resets every piece. Call it with no scene alive.
void ResetProcessState();

}  // namespace app

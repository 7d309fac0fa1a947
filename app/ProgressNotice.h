#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Scene;
}  // namespace engine

namespace app {

/// Tells the player, once a run, that their progress cannot be kept: when a write of the save fails (a
/// full disk, a data directory that cannot be used), a small translated notice ("PROGRESS_NOT_KEPT") slides
/// in at the top of the screen over everything, stays a few seconds and fades. It never takes a tap, so
/// play goes on under it.
class ProgressNotice : public engine::Component {
public:
    /// Seconds the notice is shown in full, then seconds of its fade (real time: it also shows behind an ad).
    static constexpr float SHOW_SECONDS = 4.0f;
    static constexpr float FADE_SECONDS = 0.6f;

    /// The notice on a canvas of its own above every screen and window; hidden until needed.
    static ProgressNotice& Create(engine::Scene& scene);

    void Update() override;
    bool shown() const { return m_Shown; }

    engine::Ref<engine::CanvasGroup> m_Group;

private:
    bool m_Shown = false;
    float m_Elapsed = 0.0f;
};

/// Takes the data directory for this process (`engine::DataDirectory::Lock`). False when another running
/// game owns it: that is said in one line on stderr and the program must exit with status 1. A directory
/// that cannot be used is not a reason to stop: it has been reported, and the game is played without saving.
bool TakeDataDirectory();

}  // namespace app

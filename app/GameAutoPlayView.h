#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "app/IAutoPlayView.h"
#include "game/play/GameplayController.h"

namespace app {

/// What the built-in player may know of the game, as a person at the screen would see it: the state in
/// front, the window in front and its answer, the screens' controls (play, next level) and whether they have
/// finished coming in, the power-up buttons with their badges, how fast the ring turns, and from the
/// gameplay controller's throw preview the loaded bubble, the piece it would meet and what crosses its path
/// on the orbit.
class GameAutoPlayView : public engine::Component, public app::IAutoPlayView {
public:
    engine::Ref<GameplayController> m_Controller;

    TarvelFramework::StatesType FrontScreen() const override;
    void Controls(std::vector<app::AutoPlayControl>& out) const override;
    app::AutoPlayBubble NextBubble() const override;
    /// Judged from the ring's turn as it is now: the throw preview looks one bubble flight ahead already,
    /// and `afterSeconds` (a frame at most for the player) is within its margin.
    app::AutoPlayPiece NextPiece(float afterSeconds) const override;
    /// The bomb, then the slow-down, as their buttons and badges show them.
    void PowerUps(std::vector<app::AutoPlayPowerUp>& out) const override;
    float RingSpeed() const override;
    /// From the orbital objects' angles, speeds and sizes and the bubble's straight flight up through the
    /// orbit (from the throw preview), sampled over the stretch where the two could touch.
    app::AutoPlayOrbit OrbitAhead(float afterSeconds) const override;
    /// The throw preview is worked out once per look, not once per question.
    void BeginLook() override;
    void EndLook() override;

private:
    const GameplayController::ThrowPreview& Preview() const;

    bool m_Looking = false;
    mutable std::optional<GameplayController::ThrowPreview> m_Preview;
};

}  // namespace app

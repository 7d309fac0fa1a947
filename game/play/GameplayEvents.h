#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Math.h"

class Projectile;
class ShieldController;
class ShieldPiece;
struct PowerUpKind;

/// What a thrown bubble met, as its outcome decides it.
enum class BubbleContact {
    /// A piece of its colour (or any unblocked piece, for a rainbow bubble): a hit.
    Piece,
    /// A blocked piece (tag "Obstacle"): a miss.
    Obstacle,
    /// An orbiting spike (tag "Obstacle" too): a miss.
    Spike,
    /// A collectable rainbow: a pickup.
    Rainbow,
    /// A piece of another colour: a miss.
    WrongPiece,
    /// A piece of another colour that is still blocked: a miss.
    BlockedPiece,
    /// Nothing but the face in the middle: a miss.
    Face,
};

/// Everything the gameplay raises for those who show it and play its sounds. The gameplay (game/play)
/// raises these and knows nothing of their listeners; every effect of the game (sounds, bursts, floating
/// points, the combo label, the screen's feedback, the face) subscribes in game/view, by its own object, so
/// a destroyed listener is never called.
///
/// Each list is raised exactly where the gameplay's effect happens in its own sequence, so the order of a
/// throw's effects (its sound before its score, the burst before the lost life) is the order of the rules.
/// Listeners of one list run in the order they subscribed: the scene's wiring subscribes the sounds first.
struct GameplayEvents {
    // The launcher and its bubbles.
    /// A bubble became the loaded one, or changed its kind while loaded (a bomb, a rainbow).
    engine::CallbackList<const Projectile&> bubbleLoaded;
    /// The loaded bubble leaves the launcher, pushed up.
    engine::CallbackList<const Projectile&> bubbleThrown;
    /// A bubble that was loaded has ended its flight and is back in its pool.
    engine::CallbackList<const Projectile&> bubbleGone;
    /// A throw went: the gameplay's side of it (after the launcher's) is done.
    engine::CallbackList<> thrown;

    // A thrown bubble's outcome.
    /// The bubble decided what it met (a spike hit is `BubbleContact::Spike`); raised before the outcome's
    /// score or lost life.
    engine::CallbackList<const Projectile&, BubbleContact> bubbleMet;
    /// A bubble was lost for `cause`: its burst at `where` (world) in `color`, just before the life is lost.
    engine::CallbackList<BubbleContact, engine::Vector3, engine::Color> missed;
    /// A hit scored: the combo count after it and the points it gave.
    engine::CallbackList<int, int> hit;
    /// A miss reset the combo count to 0.
    engine::CallbackList<> comboReset;
    /// A bonus scored outside the combo (a rainbow collected, a wave completed).
    engine::CallbackList<int> bonusScored;
    /// The stored scores are to be shown afresh (a level loads).
    engine::CallbackList<> scoreReloaded;
    /// A rainbow was collected.
    engine::CallbackList<> rainbowCollected;

    // The ring.
    engine::CallbackList<const ShieldPiece&> pieceBroken;
    /// A blocked piece was released and is a normal piece from now on.
    engine::CallbackList<const ShieldPiece&> blockReleased;
    /// The ring's spin sound follows its turn: pitch and volume from the angle of the last update.
    engine::CallbackList<const ShieldController&, float, float> spinChanged;
    engine::CallbackList<const ShieldController&> spinPaused;
    engine::CallbackList<const ShieldController&> spinResumed;
    /// The ring is being destroyed.
    engine::CallbackList<const ShieldController&> ringGone;

    // The level.
    /// A level was loaded (its index counts from 0).
    engine::CallbackList<int> levelLoaded;
    /// A wave's intro starts: the level (counted from 0), the wave that starts (from 1) and the level's waves.
    engine::CallbackList<int, int, int> waveStarted;
    /// The last piece of a wave broke; raised after the wave's bonus.
    engine::CallbackList<> waveCompleted;
    engine::CallbackList<> levelWon;
    /// The last life is gone.
    engine::CallbackList<> levelLost;
    /// A lost bubble costs a life; raised before the life is taken.
    engine::CallbackList<> lifeLost;
    /// The number of lives changed to this.
    engine::CallbackList<int> livesChanged;
    /// A continue after a rewarded ad.
    engine::CallbackList<> continued;
    /// A load or a restart ends everything the last level started (loops, effects) without their endings.
    engine::CallbackList<> playCleared;
    engine::CallbackList<> paused;
    engine::CallbackList<> resumed;

    // Power-ups.
    engine::CallbackList<const PowerUpKind&> powerUpStarted;
    /// A power-up's use ended: at the throw after it, or quietly (true) when a level ends it.
    engine::CallbackList<const PowerUpKind&, bool> powerUpEnded;
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/StatesType.h"

namespace engine {
class RectTransform;
}

namespace app {

/// The kinds of bubble a player can tell apart by looking at them.
enum class AutoPlayBubbleKind { Normal, Bomb, Rainbow };

/// What a player sees of the bubble waiting in the launcher.
struct AutoPlayBubble {
    /// Loaded and at the launch position: a throw now leaves at once.
    bool ready = false;
    /// Palette index of its colour; -1 when it has none (a bomb, a rainbow).
    int color = -1;
    AutoPlayBubbleKind kind = AutoPlayBubbleKind::Normal;
};

/// What a player sees of the piece a bubble would meet.
struct AutoPlayPiece {
    /// False when the bubble would meet no piece (a gap where one was broken).
    bool exists = false;
    /// Palette index of its colour.
    int color = -1;
    /// Cannot be broken yet (still flanked by standing pieces).
    bool blocked = false;
    /// The bubble would meet it close to its edge, where a change in the ring's turn may carry it onto a
    /// neighbour instead; a careful player waits.
    bool nearEdge = false;
};

/// What a player sees on the orbit where a bubble thrown now would cross it, by the time it gets there.
struct AutoPlayOrbit {
    /// A spike will be in the bubble's way: the throw would cost a life.
    bool spikeInPath = false;
    /// A rainbow will be in the bubble's way: the bubble collects it instead of going on to the ring (the
    /// last bubble of the queue turns into a rainbow bubble) and no life is lost.
    bool rainbowInPath = false;
};

/// A control on the screen in front that a player would press to get on with the game.
struct AutoPlayControl {
    /// What pressing it does, for logs and tests ("PLAY", "CONTINUE", "NEXT_LEVEL", "WATCH", "OK").
    std::string name;
    /// Where it is; the player taps its middle.
    engine::Ref<engine::RectTransform> rect;
    /// Done coming in: its screen or window has finished its entrance (fully shown) and it takes presses.
    /// A person waits for that before reading the screen, and so does the player.
    bool settled = true;
};

/// The power-ups a player can see on the playing screen.
enum class AutoPlayPowerUpKind { Bomb, SlowDown };

/// What a player sees of one power-up button: where it is, the number on its badge, and whether it shows
/// the ad badge instead (a tap then offers a rewarded ad for more).
struct AutoPlayPowerUp {
    AutoPlayPowerUpKind kind = AutoPlayPowerUpKind::Bomb;
    /// Where it is; the player taps its middle.
    engine::Ref<engine::RectTransform> rect;
    /// The count shown on the button; 0 when the ad badge shows.
    int count = 0;
    /// The ad badge shows: the button has no items and a tap offers an ad for more.
    bool offersAd = false;
    /// A tap would do something now (not cooling down after a use, not held while its effect runs or
    /// between waves).
    bool pressable = false;
};

/// What the built-in player (`--autoplay`) may know of the game, in the terms a person at the screen would
/// see it. The game provides it (the program wires it to the player); the player reads nothing else of the
/// scene, never object names or sprite geometry, and acts only through input: taps on the controls, and
/// Space to throw.
class IAutoPlayView {
public:
    virtual ~IAutoPlayView() = default;

    /// The state whose screen (or popup) is in front.
    virtual TarvelFramework::StatesType FrontScreen() const = 0;
    /// The controls to press on the screen in front, most wanted first; empty when there is nothing to
    /// press (play is on, an ad is showing). A control of a screen or window still coming in is listed
    /// with `settled` false. `out` is cleared first and reused between calls.
    virtual void Controls(std::vector<AutoPlayControl>& out) const = 0;
    /// The bubble that the next throw sends.
    virtual AutoPlayBubble NextBubble() const = 0;
    /// The piece that a bubble thrown `afterSeconds` from now would meet, judged from how the ring turns now
    /// (the game knows its own bubble's travel time).
    virtual AutoPlayPiece NextPiece(float afterSeconds) const = 0;
    /// The power-up buttons of the playing screen while it is in front with no window over it; empty
    /// otherwise. `out` is cleared first and reused between calls.
    virtual void PowerUps(std::vector<AutoPlayPowerUp>& out) const { out.clear(); }
    /// How fast the ring turns now, degrees per second whichever way; 0 without a ring.
    virtual float RingSpeed() const { return 0.0f; }
    /// What a bubble thrown `afterSeconds` from now would meet on the orbit: the spikes and rainbows in
    /// view, carried on at their speeds for the bubble's flight. Nothing without a loaded bubble.
    virtual AutoPlayOrbit OrbitAhead(float afterSeconds) const {
        (void)afterSeconds;
        return {};
    }

    /// The player reads the view several times for one decision, between `BeginLook` and `EndLook`, and acts
    /// only by queueing input, which the game reads the next frame: nothing in the game moves in between,
    /// so a view may keep what it has worked out until the look ends.
    virtual void BeginLook() {}
    virtual void EndLook() {}
};

}  // namespace app

#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace TarvelFramework {

/// Plays a screen's entrance each time it shows: the screen pops from a little smaller to its size with a
/// slight overshoot. It does not fade: a screen's backdrop covers the world from its first frame, so what
/// was on screen before never reads through it. It runs on real time, so a screen shown while an ad holds
/// game time still comes in. Only the root is scaled and the controls keep their centres near where they
/// are laid out, so a tap aimed at one during the entrance still lands on it.
class ScreenEntrance : public engine::Component {
public:
    static constexpr float SECONDS = 0.3f;
    /// The scale the screen starts from.
    static constexpr float START_SCALE = 0.92f;

    void OnEnable() override;

    /// Adds the entrance to a screen's root.
    static ScreenEntrance& Attach(engine::GameObject& root);
};

}  // namespace TarvelFramework

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameplayController;

/// The feedback of a lost life beyond the screen: the gameplay's camera shakes (with the gameplay's own
/// strength and duration, m_Camera and m_CameraShake… of GameplayController) and the device vibrates.
class CameraShake : public engine::Component {
public:
    /// Shakes and vibrates at every life `gameplay` loses from now on.
    void Listen(GameplayController& gameplay);

private:
    void Shake();
    engine::Ref<GameplayController> m_Gameplay;
};

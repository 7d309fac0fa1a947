#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class GameplayController;

/// The throw control, laid over the play area: pressing it (the moment of the press, not the release)
/// asks the gameplay it is wired to (m_Gameplay) to throw. The gameplay decides whether a throw goes (input
/// locked, launcher not ready). A window over the screen takes the pointer, so the control never throws
/// under it.
class ThrowButton : public engine::Selectable {
public:
    engine::Ref<GameplayController> m_Gameplay;

    void OnPointerDown(engine::PointerEventData& data) override;
};

#pragma once

#include "engine/ui/Selectable.h"

/// The throw control, laid over the play area: pressing it (the moment of the press, not the release)
/// asks the gameplay controller to throw. The controller decides whether a throw goes (input locked,
/// launcher not ready). A window over the screen takes the pointer, so the control never throws under it.
class ThrowButton : public engine::Selectable {
public:
    void OnPointerDown(engine::PointerEventData& data) override;
};

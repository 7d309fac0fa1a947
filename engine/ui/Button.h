#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A selectable that raises `onClick` when clicked while interactable. A button that is not interactable
/// still takes the pointer (nothing under it is pressed) but does nothing.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    /// Clicks it from code (the same rules: only while active and interactable).
    void Press();
};

}  // namespace engine

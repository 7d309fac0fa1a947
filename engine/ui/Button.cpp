#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    Ref<Button> self(this);
    Selectable::OnPointerClick(data);
    if (self) Press();  // a pointer-click listener may have destroyed the button
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine

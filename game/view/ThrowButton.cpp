/*
 * Passes a press on to the gameplay, unless the control is not interactable.
 */
#include "game/view/ThrowButton.h"

#include "game/play/GameplayController.h"

void ThrowButton::OnPointerDown(engine::PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    if (m_Gameplay) m_Gameplay->ThrowBubble();
}

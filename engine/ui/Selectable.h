#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSettings.h"

namespace engine {

/// Base of the controls: receives pointer down, up and click, knows whether it is interactable (its own
/// flag and every canvas group above), and shows its state by tinting its target graphic (the Graphic on
/// its own object unless one is set): pressed while held, dimmed while not interactable.
/// The listener lists are raised only while it is interactable; subclasses that override the handlers call
/// these versions first and check IsInteractable() themselves.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normal = UiSettings::NORMAL_TINT;
        Color pressed = UiSettings::PRESSED_TINT;
        Color disabled = UiSettings::DISABLED_TINT;
        float fadeDuration = UiSettings::TINT_FADE_SECONDS;  // real seconds
    };

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool v);
    /// The flag, and no canvas group above forbids interaction.
    bool IsInteractable() const;
    /// Held down by a pointer right now.
    bool IsPressed() const { return m_Pressed && IsInteractable(); }

    Graphic* targetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return m_Transition; }
    void SetTransition(Transition t) { m_Transition = t; }
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c) { m_Colors = c; }

    /// Raised while interactable: on the press, on the release (wherever the pointer is then), on a click.
    UiEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerClick;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Color TargetTint() const;
    void ApplyTint(bool instant);

    Ref<Graphic> m_TargetGraphic;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    Color m_CurrentTint = UiSettings::NORMAL_TINT;
    bool m_Interactable = true;
    bool m_Pressed = false;
};

}  // namespace engine

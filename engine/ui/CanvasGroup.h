#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Controls a whole UI subtree at once: its alpha multiplies every graphic below; with `interactable` off
/// no selectable below reacts (they still block the pointer); with `blocksRaycasts` off the subtree is
/// invisible to the pointer, which reaches whatever lies underneath. Groups nest (alphas multiply, any
/// group that forbids wins). Only enabled groups on active objects count.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_Alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float a);
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool v);

    /// Product of the alphas of the groups on `object` and its parents.
    static float EffectiveAlpha(const GameObject& object);
    /// No group on `object` or its parents has interactable off.
    static bool AllowsInteraction(const GameObject& object);
    /// No group on `object` or its parents has blocksRaycasts off.
    static bool AllowsRaycasts(const GameObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

}  // namespace engine

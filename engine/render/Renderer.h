#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Painter;

/// Base of everything the world pass draws. An enabled renderer on an active object registers with the
/// scene's RenderSystem, which draws renderers by sorting layer, then sorting order, then creation order.
/// A renderer on a UI object (a RectTransform) is drawn by the canvas it is in instead, in the canvas's
/// tree order and in the canvas tree's units (design pixels), so particles and trails can sit between UI
/// elements; its sorting layer and order do not apply there.
/// Subclasses that override OnEnable / OnDisable must call these versions.
class Renderer : public Component {
public:
    int sortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(int layer) { m_SortingLayer = layer; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    /// The material shared with other renderers (may be null: plain colours).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_SharedMaterial; }
    /// Sets the shared material and drops the renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The renderer's own material: a copy of the shared one made on first use (an empty one when there is
    /// none), used from then on. Changing it affects this renderer only.
    Material& material();
    bool HasOwnMaterial() const { return m_OwnMaterial != nullptr; }
    /// What drawing reads: the own copy when there is one, else the shared material (may be null).
    const Material* activeMaterial() const { return m_OwnMaterial ? m_OwnMaterial.get() : m_SharedMaterial.get(); }

    /// Draws into the world pass (the painter's view maps world units to the window), or for a renderer on a
    /// UI object into its canvas (the view maps the canvas tree's space to the window).
    virtual void Render(Painter& painter) = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Tie-break key for equal layer and order: object creation order, then place on the object.
    uint64_t creationKey() const { return m_CreationKey; }

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
    uint64_t m_CreationKey = 0;
    std::shared_ptr<Material> m_SharedMaterial;
    std::shared_ptr<Material> m_OwnMaterial;
};

}  // namespace engine

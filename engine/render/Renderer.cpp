/*
 * Keeps a renderer registered with its scene's RenderSystem while it is enabled, and makes a
 * private material copy on first use.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_SharedMaterial = std::move(material);
    m_OwnMaterial.reset();
}

Material& Renderer::material() {
    if (!m_OwnMaterial) m_OwnMaterial = m_SharedMaterial ? m_SharedMaterial->Clone() : std::make_shared<Material>();
    return *m_OwnMaterial;
}

void Renderer::OnEnable() {
    if (m_CreationKey == 0) {
        // Object creation order first; the component's place breaks ties between renderers on one object.
        const auto& list = gameObject().components();
        uint64_t slot = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) slot = i;
        // The low 8 bits hold the slot: creation index 5 at slot 2 gives 5 * 256 + 2 = 1282. The
        // key is kept across later enables, so toggling does not reorder drawing.
        m_CreationKey = (gameObject().creationIndex() << 8) | (slot & 0xff);
    }
    scene().System<RenderSystem>().Register(*this);
}

void Renderer::OnDisable() {
    // Looks the system up and accepts its absence.
    if (auto* rs = scene().FindSystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine

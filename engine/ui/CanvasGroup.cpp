/*
 * Folds the settings of nested canvas groups into one answer per object. The static queries go
 * through Groups, which walks from the object to its root and keeps the result in the object's
 * upward cache, stamped with the scene's tree version. The setters report a real change to the
 * scene, because answers cached on objects further down depend on it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 counts as no change.
    a = Mathf::Clamp01(a);
    if (a == m_Alpha) return;
    m_Alpha = a;
    scene().NoteTreeChange();
}

void CanvasGroup::SetInteractable(bool v) {
    if (v == m_Interactable) return;
    m_Interactable = v;
    scene().NoteTreeChange();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (v == m_BlocksRaycasts) return;
    m_BlocksRaycasts = v;
    scene().NoteTreeChange();
}

namespace {
// Every selectable asks each frame whether it may react; the answer is walked once per change of the tree.
const GameObject::UpwardCache& Groups(const GameObject& object) {
    GameObject::UpwardCache& cache = object.upwardCache();
    const uint64_t version = object.scene().treeVersion();
    if (cache.groupsVersion == version) return cache;
    float alpha = 1.0f;
    bool interactable = true, raycasts = true;
    // Alphas multiply, so two nested groups at 0.5 give 0.25, while one group with a flag off
    // turns it off for the whole result.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* g = c->As<CanvasGroup>(); g && g->enabled() && !g->IsDestroyed()) {
                alpha *= g->alpha();
                interactable = interactable && g->interactable();
                raycasts = raycasts && g->blocksRaycasts();
            }
    cache.groupAlpha = alpha;
    cache.groupInteractable = interactable;
    cache.groupBlocksRaycasts = raycasts;
    cache.groupsVersion = version;
    return cache;
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) { return Groups(object).groupAlpha; }

bool CanvasGroup::AllowsInteraction(const GameObject& object) { return Groups(object).groupInteractable; }

bool CanvasGroup::AllowsRaycasts(const GameObject& object) { return Groups(object).groupBlocksRaycasts; }

}  // namespace engine

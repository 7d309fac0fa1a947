/*
 * Answers what the enabled groups on an object and its ancestors add up to. All three queries
 * share one upward walk, which stops when the visitor returns false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { m_Alpha = Mathf::Clamp01(a); }

namespace {
// Visits the object's own groups first, then each parent's.
template <class F>
void ForEachGroup(const GameObject& object, F f) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->IsDestroyed())
                if (!f(*g)) return;
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    // The assignment is also the return value: the first group that forbids sets `ok` to false and
    // ends the walk. With no groups it stays true.
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

}  // namespace engine

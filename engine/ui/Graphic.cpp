/*
 * Supplies the default hit test and the final drawn colour for graphics.
 */
#include "engine/ui/Graphic.h"

#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    RectTransform* rt = gameObject().rectTransform();
    assert(rt && "UI graphics need a RectTransform: create their object with Scene::CreateUIObject");
    return *rt;
}

bool Graphic::Raycast(Vector2 worldPoint) const {
    // An object without a RectTransform is simply not hit, while rectTransform() asserts that
    // there is one.
    RectTransform* rt = gameObject().rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {m_Color.r * m_StateTint.r, m_Color.g * m_StateTint.g, m_Color.b * m_StateTint.b,
            m_Color.a * m_StateTint.a * groupAlpha};
}

}  // namespace engine

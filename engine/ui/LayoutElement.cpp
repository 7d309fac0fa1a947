/*
 * Stores layout overrides and marks the enclosing layout group after each change, so that the new
 * value is used in its next layout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
void Mark(Component& c) {
    // Without a RectTransform there is nothing to lay out.
    if (RectTransform* rt = c.gameObject().rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}
}  // namespace

void LayoutElement::SetPreferredHeight(float h) {
    m_PreferredHeight = h;
    Mark(*this);
}

void LayoutElement::SetMinHeight(float h) {
    m_MinHeight = h;
    Mark(*this);
}

void LayoutElement::SetIgnoreLayout(bool v) {
    m_IgnoreLayout = v;
    Mark(*this);
}

}  // namespace engine

#include "framework/ui/FitLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace TarvelFramework {

void FitLabel::OnEnable() { Fit(); }

void FitLabel::LateUpdate() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    // Measured again only when the text or the room changed, so steady frames cost a comparison.
    if (label->text() == m_Fitted && label->rectTransform().rect().width == m_FittedWidth) return;
    Fit();
}

void FitLabel::Fit() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    m_Fitted = label->text();
    m_FittedWidth = label->rectTransform().rect().width;
    label->label().SetWrap(false);
    label->label().SetFontSize(m_FontSize);
    const float needed = label->PreferredSize(0.0f).x;
    if (needed <= m_FittedWidth || needed <= 0.0f) return;
    // Text width grows with the font size; a little spare keeps the last glyph off the edge.
    label->label().SetFontSize(std::max(m_MinFontSize, m_FontSize * m_FittedWidth / needed * 0.97f));
}

}  // namespace TarvelFramework

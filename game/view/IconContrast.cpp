/*
 * Recolours the icon every LateUpdate, working out the contrast again only when the background or
 * either ink differs from the cached inputs.
 */
#include "game/view/IconContrast.h"

using namespace engine;

float IconContrast::Luminance(Color c) { return Color::RelativeLuminance(c); }

Color IconContrast::Pick(Color background, Color onDark, Color onLight) {
    // The comparison is strict, so equal ratios give onDark.
    return Color::ContrastRatio(background, onLight) > Color::ContrastRatio(background, onDark) ? onLight : onDark;
}
void IconContrast::LateUpdate() {
    if (!m_Icon || !m_Background) return;
    const Color background = m_Background->color();
    if (!m_Chosen || !(background == m_ChosenFor) || !(m_OnDark == m_ChosenDark) || !(m_OnLight == m_ChosenLight)) {
        m_Choice = Pick(background, m_OnDark, m_OnLight);
        m_ChosenFor = background;
        m_ChosenDark = m_OnDark;
        m_ChosenLight = m_OnLight;
        m_Chosen = true;
    }
    // Compared with the icon's actual colour, so a tint set elsewhere is overwritten even while
    // the cached choice holds.
    if (!(m_Icon->color() == m_Choice)) m_Icon->SetColor(m_Choice);
}

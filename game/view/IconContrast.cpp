/*
 * Gives an icon, at each late update, whichever of its two inks contrasts more with the shape
 * beneath it.
 */
#include "game/view/IconContrast.h"

using namespace engine;

float IconContrast::Luminance(Color c) { return Color::RelativeLuminance(c); }

Color IconContrast::Pick(Color background, Color onDark, Color onLight) {
    // On equal contrast `onDark` wins.
    return Color::ContrastRatio(background, onLight) > Color::ContrastRatio(background, onDark) ? onLight : onDark;
}
void IconContrast::LateUpdate() {
    if (!m_Icon || !m_Background) return;
    const Color wanted = Pick(m_Background->color(), m_OnDark, m_OnLight);
    // A steady background causes no SetColor calls.
    if (!(m_Icon->color() == wanted)) m_Icon->SetColor(wanted);
}

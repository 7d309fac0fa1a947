#include "game/view/IconContrast.h"

#include <cmath>

using namespace engine;

namespace {
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float ContrastRatio(float a, float b) { return a > b ? (a + 0.05f) / (b + 0.05f) : (b + 0.05f) / (a + 0.05f); }
}  // namespace

float IconContrast::Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

Color IconContrast::Pick(Color background, Color onDark, Color onLight) {
    const float l = Luminance(background);
    return ContrastRatio(l, Luminance(onLight)) > ContrastRatio(l, Luminance(onDark)) ? onLight : onDark;
}

void IconContrast::LateUpdate() {
    if (!m_Icon || !m_Background) return;
    const Color wanted = Pick(m_Background->color(), m_OnDark, m_OnLight);
    if (!(m_Icon->color() == wanted)) m_Icon->SetColor(wanted);
}

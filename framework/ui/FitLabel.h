#pragma once

#include <string>

#include "engine/core/Component.h"

namespace TarvelFramework {

/// Keeps a one-line label inside the width of its rectangle: whenever its text changes (a translation
/// arrives, a number grows), the font shrinks from m_FontSize just enough for the line to fit, never below
/// m_MinFontSize. A longer word in another language then shows smaller rather than breaking over two lines.
class FitLabel : public engine::Component {
public:
    /// Design pixels: the size the label has when its text fits, and the least it may shrink to.
    float m_FontSize = 40.0f;
    float m_MinFontSize = 20.0f;

    /// Fits at once on showing (after a translation binding on the same object wrote its text), so even the
    /// first frame shown fits; later changes are fitted in LateUpdate, before the frame is drawn.
    void OnEnable() override;
    void LateUpdate() override;
    /// Fits the label's current text at once.
    void Fit();

private:
    std::string m_Fitted;
    float m_FittedWidth = -1.0f;
};

}  // namespace TarvelFramework

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/FeedbackDescriptors.h"

#include <string>

namespace engine {
class Animator;
class Localize;
class Text;
}  // namespace engine

namespace TarvelFramework {

/// The animated congratulation and level-start text. The animator's trigger "Show" plays its show
/// animation; the label shows either a localised term (through m_Term) or text written directly.
class CongratulationsUI : public engine::Component {
public:
    static constexpr const char* SHOW_TRIGGER = "Show";

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Text> m_Text;
    /// The label's localisation binding: while it is enabled the label shows the translation of its term.
    engine::Ref<engine::Localize> m_Term;

    /// Shows and sounds the first entry of `descriptor` whose rules all hold for `value`; nothing when no
    /// entry matches.
    void ExecuteFeedback(int value, const FeedbackDescriptors& descriptor);
    /// The same, with the value of `feedbackClass`.
    void ExecuteFeedback(IPointsFeedback& feedbackClass, const FeedbackDescriptors& descriptor);
    /// Shows the translation of `term` with the show animation.
    void ShowAnimatedText(const std::string& term);
    /// Shows "LEVEL n" for the zero-based level index `levelDescription` (n = index + 1): the translation of
    /// LEVEL_TERM and the number, written into the label (the term binding is off).
    void ShowLevelStartText(int levelDescription);
    static constexpr const char* LEVEL_TERM = "LEVEL";
    void HideAnimatedText();
};

}  // namespace TarvelFramework

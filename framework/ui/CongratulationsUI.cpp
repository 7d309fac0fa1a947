/*
 * Puts a congratulation or a level-start text on one shared label and fires the animator's show
 * trigger. A congratulation reaches the label as a term through the localisation binding, while
 * the level text is written directly with that binding switched off, so the last call decides
 * which of the two drives the label. References that are not set are skipped.
 */
#include "framework/ui/CongratulationsUI.h"

#include "engine/render/Animator.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void CongratulationsUI::ExecuteFeedback(int value, const FeedbackDescriptors& descriptor) {
    // The first match ends the search, so an entry with no rules, which always matches, hides
    // every entry after it.
    for (const CongratsInfo& info : descriptor.m_CongratsInfo) {
        if (!info.MatchConditional(value)) continue;
        ShowAnimatedText(info.m_Text);
        Game::PlayAudioFX(info.m_AudioID, true, 1.0f);
        return;
    }
}

void CongratulationsUI::ExecuteFeedback(IPointsFeedback& feedbackClass, const FeedbackDescriptors& descriptor) {
    ExecuteFeedback(feedbackClass.GetValue(), descriptor);
}

void CongratulationsUI::ShowAnimatedText(const std::string& term) {
    if (m_Term) {
        // ShowLevelStartText leaves the binding off, so it is switched on again here.
        m_Term->SetEnabled(true);
        m_Term->SetTerm(term);
    }
    if (m_Animator) m_Animator->SetTrigger(SHOW_TRIGGER);
}

void CongratulationsUI::ShowLevelStartText(int levelDescription) {
    // The binding would write its term back over the level text.
    if (m_Term) m_Term->SetEnabled(false);
    // The word is the player's language's; the number follows it.
    const std::string& word = engine::LocalizationManager::Main().GetTranslation(LEVEL_TERM);
    // Index 0 with an empty translation reads "LEVEL 1".
    if (m_Text) m_Text->SetText((word.empty() ? std::string("LEVEL") : word) + " " + std::to_string(levelDescription + 1));
    if (m_Animator) m_Animator->SetTrigger(SHOW_TRIGGER);
}

void CongratulationsUI::HideAnimatedText() {
    // Takes back the trigger only; the label's text and the binding stay as they are.
    if (m_Animator) m_Animator->ResetTrigger(SHOW_TRIGGER);
}

}  // namespace TarvelFramework

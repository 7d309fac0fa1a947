/*
 * Connects the play button to the playing state and clears the running score.
 */
#include "framework/ui/HomeUI.h"

#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"

namespace TarvelFramework {

void HomeUI::Start() {
    if (m_PlayButton) m_PlayButton->onClick.AddListener([self = engine::Ref<HomeUI>(this)] {
        if (self) self->Play();
    });
}

// The click listener is added once in Start, but this reset repeats on each enable.
void HomeUI::OnEnable() { Game::UpdateScore(ScoreIds::SCORE, 0); }

void HomeUI::Play() {
    if (BaseGameManager* manager = BaseGameManager::Instance()) manager->ChangeState(StatesType::PLAYING_STATE);
}

}  // namespace TarvelFramework

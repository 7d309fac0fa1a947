#include "app/GameAutoPlayView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/GameLostUI.h"
#include "framework/ui/HomeUI.h"
#include "framework/ui/LevelCompletedUI.h"
#include "framework/ui/ConfirmationPopup.h"
#include "framework/ui/PermissionPopup.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/PopupManager.h"
#include "game/model/ProjectileType.h"
#include "game/model/ShieldInfo.h"
#include "game/play/GameplayController.h"
#include "game/play/ShieldPiece.h"

namespace app {

using TarvelFramework::AutoPlayBubble;
using TarvelFramework::AutoPlayBubbleKind;
using TarvelFramework::AutoPlayControl;
using TarvelFramework::AutoPlayPiece;
using TarvelFramework::StatesType;

namespace {

const TarvelFramework::BaseState* Current() {
    auto* gm = TarvelFramework::BaseGameManager::Instance();
    return gm ? gm->CurrentState() : nullptr;
}

/// The window in front, or nullptr when none is visible.
const TarvelFramework::BasePopup* FrontPopup() {
    auto* gm = TarvelFramework::BaseGameManager::Instance();
    if (!gm || !gm->m_BaseUiManager || !gm->m_BaseUiManager->PopupManager()) return nullptr;
    return gm->m_BaseUiManager->PopupManager()->NewestVisiblePopup();
}

bool Pressable(const engine::Ref<engine::Button>& button) {
    return button && button->IsInteractable() && button->gameObject().activeInHierarchy();
}

}  // namespace

StatesType GameAutoPlayView::FrontScreen() const {
    const TarvelFramework::BaseState* state = Current();
    return state ? state->m_StateType : StatesType::HOME_STATE;
}

void GameAutoPlayView::Controls(std::vector<AutoPlayControl>& out) const {
    out.clear();
    const TarvelFramework::BaseState* state = Current();
    if (!state) return;
    // A window in front is answered first: it keeps the pointer from the screen under it.
    if (const TarvelFramework::BasePopup* popup = FrontPopup()) {
        if (auto* consent = dynamic_cast<const TarvelFramework::PermissionPopup*>(popup); consent && Pressable(consent->m_Button))
            out.push_back({"YES", consent->m_Button->gameObject().rectTransform()});
        // Asked to rate the game: a player in the middle of a run says not now.
        if (auto* question = dynamic_cast<const TarvelFramework::ConfirmationPopup*>(popup);
            question && question->ShownPopupID() == TarvelFramework::PopupIds::RATE_APP &&
            Pressable(question->m_CancelButton))
            out.push_back({"NOT_NOW", question->m_CancelButton->gameObject().rectTransform()});
        return;
    }
    if (!state->m_TemplateInstance || !state->m_TemplateInstance->gameObject().activeInHierarchy()) return;
    if (state->m_StateType == StatesType::HOME_STATE)
        if (auto* ui = state->m_TemplateInstance->GetComponent<TarvelFramework::HomeUI>(); ui && Pressable(ui->m_PlayButton))
            out.push_back({"PLAY", ui->m_PlayButton->gameObject().rectTransform()});
    // Lost: keep playing through the offer when it stands, otherwise give up and start again from home.
    if (state->m_StateType == StatesType::GAME_LOST_STATE)
        if (auto* ui = state->m_TemplateInstance->GetComponent<TarvelFramework::GameLostUI>()) {
            if (Pressable(ui->m_RestartLevelButton))
                out.push_back({"CONTINUE", ui->m_RestartLevelButton->gameObject().rectTransform()});
            if (Pressable(ui->m_GiveUpButton)) out.push_back({"GIVE_UP", ui->m_GiveUpButton->gameObject().rectTransform()});
        }
    if (state->m_StateType == StatesType::LEVEL_COMPLETED_STATE)
        if (auto* ui = state->m_TemplateInstance->GetComponent<TarvelFramework::LevelCompletedUI>();
            ui && Pressable(ui->m_NextLevelButton))
            out.push_back({"NEXT_LEVEL", ui->m_NextLevelButton->gameObject().rectTransform()});
}

AutoPlayBubble GameAutoPlayView::NextBubble() const {
    AutoPlayBubble bubble;
    if (!m_Controller || FrontPopup()) return bubble;
    const GameplayController::ThrowPreview preview = m_Controller->PreviewThrow();
    bubble.ready = preview.canThrow;
    // A rainbow shows no colour of its own; a bomb keeps its colour and breaks only a piece of it.
    bubble.kind = IsRainbow(preview.kind) ? AutoPlayBubbleKind::Rainbow
                  : IsBomb(preview.kind)  ? AutoPlayBubbleKind::Bomb
                                          : AutoPlayBubbleKind::Normal;
    bubble.color = IsRainbow(preview.kind) ? -1 : static_cast<int>(preview.group);
    return bubble;
}

AutoPlayPiece GameAutoPlayView::NextPiece(float /*afterSeconds*/) const {
    AutoPlayPiece result;
    if (!m_Controller) return result;
    const GameplayController::ThrowPreview preview = m_Controller->PreviewThrow();
    const ShieldPiece* piece = preview.piece;
    if (!piece || piece->IsBroken() || !piece->GetShieldInfo()) return result;
    const ShieldInfo& info = *piece->GetShieldInfo();
    result.exists = true;
    result.color = static_cast<int>(info.m_ColorGroup);
    result.blocked = info.IsBlocked();
    // The bubble would take it, but so close to its edge that the ring's turn may carry it to a neighbour.
    result.nearEdge = !preview.wouldHit && !result.blocked && (IsRainbow(preview.kind) || info.m_ColorGroup == preview.group);
    return result;
}

}  // namespace app

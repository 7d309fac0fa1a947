/*
 * Turns a power-up controller's events into badge, button and popup changes, and routes clicks
 * back through a function it hands to the controller. Two counts carry the state: m_TargetAmount
 * is the last count told, m_Amount the one on show. They differ only while a count-up is running
 * or after one was cut short, and OnEnable then brings the shown count up to the target.
 */
#include "game/view/PowerUpUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/analytics/AnalyticsLevelIDEvent.h"
#include "framework/audio/AudioIds.h"
#include "framework/core/Game.h"
#include "framework/ui/PopupIds.h"
#include "game/play/PowerUpController.h"

using namespace engine;

namespace TarvelFramework {

void PowerUpUI::Observe(PowerUpController& controller) {
    controller.OnItemsChanged.Add(*this, [this](int items, bool recharged) { SetItens(items, recharged); });
    controller.OnInteractable.Add(*this, [this](bool interactable) { SetInterectable(interactable); });
    controller.OnError.Add(*this, [] { Game::ShowPopup(std::string(PopupIds::GENERIC_ERROR)); });
    Ref<PowerUpUI> self = this;
    // A single slot, so a later Observe on the same controller replaces this view's decision. The
    // Ref makes a click do nothing once the view is gone.
    controller.m_ClickChoice = [self](int counter, const std::string& eventName, std::int32_t popupId,
                                      const std::function<void()>& use) {
        if (self) self->ButtonClick(counter, eventName, popupId, use);
    };
    // The button's state is read once here, while the count arrives only with OnItemsChanged.
    SetInterectable(controller.Interactable());
}

void PowerUpUI::SetAdsBadge(bool show) {
    if (m_AdsDisplay) m_AdsDisplay->gameObject().SetActive(show);
    if (m_CheckAdsViability) m_CheckAdsViability->SetEnabled(show);
}

void PowerUpUI::ShowAmount(int amount) {
    m_Amount = amount;
    if (!m_AmountDisplayText) return;
    if (Transform* parent = m_AmountDisplayText->transform().parent()) parent->gameObject().SetActive(amount > 0);
    m_AmountDisplayText->SetText(std::to_string(amount));
}

void PowerUpUI::SetItens(int numberOfItens, bool didRecharge) {
    m_TargetAmount = numberOfItens;
    SetAdsBadge(numberOfItens <= 0);
    // Two count-ups would both advance m_Amount, so the running one is stopped first. The next one
    // goes on from the count reached: stopped at 1 and told 3, it shows 2, then 3.
    if (m_Recharge) {
        StopCoroutine(m_Recharge);
        m_Recharge = {};
    }
    if (didRecharge && gameObject().activeInHierarchy()) {
        m_Recharge = StartCoroutine(RechargePowerup(numberOfItens));
        return;
    }
    // A view that is not shown cannot count up; it shows the count when it is enabled again.
    ShowAmount(numberOfItens);
}

// From 0 to 3 it waits 0.4 s, then shows 1, 2 and 3 with 0.7 s after each, so Recharging() stays
// true for about 2.5 s. m_Amount moves with each step, which lets an interrupted run be picked up
// from there.
Routine PowerUpUI::RechargePowerup(int numberOfItens) {
    if (m_AmountDisplayText) {
        m_AmountDisplayText->SetText(std::to_string(m_Amount));
        if (Transform* parent = m_AmountDisplayText->transform().parent()) parent->gameObject().SetActive(true);
    }
    if (m_AdsDisplay) m_AdsDisplay->gameObject().SetActive(false);
    if (m_PSReward) m_PSReward->Play();
    Game::PlayAudioFX(m_VFXEffectAudioKey, true, 1.0f);
    co_await WaitForSeconds(0.4f);
    while (m_Amount < numberOfItens) {
        ++m_Amount;
        if (m_AmountDisplayText) m_AmountDisplayText->SetText(std::to_string(m_Amount));
        if (m_AmountDisplay) {
            // The last punch ends first: punches started on a moving badge would leave it off its scale.
            Tweens::Kill(*m_AmountDisplay, true);
            Tweens::PunchScale(*m_AmountDisplay, {0.7f, 0.7f, 0.7f}, 0.5f, 4, 1.0f);
        }
        Game::PlayAudioFX(AudioIds::UI_Transition_Short_01, true, 1.0f);
        co_await WaitForSeconds(0.7f);
    }
    // Cleared at the end so that Recharging() turns false and SetItens does not stop a finished
    // routine.
    m_Recharge = {};
}

void PowerUpUI::ButtonClick(int counter, const std::string& eventName, std::int32_t popupId,
                            const std::function<void()>& callback) {
    // Tested before the counter: SetAdsBadge enables this check only at zero items, so a click
    // during it gets the loading message instead of the ad offer.
    if (m_CheckAdsViability && m_CheckAdsViability->enabled()) {
        Game::ShowPopup(std::string(PopupIds::ADS_LOADING_ERROR));
        return;
    }
    if (counter <= 0) {
        Game::ShowPopup(popupId);
        return;
    }
    AnalyticsLevelIDEvent event(eventName);
    AnalyticsController::PostEvent(event);
    if (callback) callback();
}

void PowerUpUI::SetInterectable(bool interectable) {
    if (m_Button) m_Button->SetInteractable(interectable);
}

void PowerUpUI::OnEnable() {
    // A count-up cut short by a hide resumes at the count it was heading for.
    if (m_Amount != m_TargetAmount) ShowAmount(m_TargetAmount);
    if (m_AdsDisplay) m_AdsDisplay->gameObject().SetActive(m_Amount <= 0);
    if (m_CheckAdsViability) m_CheckAdsViability->SetEnabled(m_Amount <= 0);
}

void PowerUpUI::OnDisable() {
    m_Recharge = {};
    // Finishing the punch instead of dropping it leaves the badge at its rest scale for the next
    // show.
    if (m_AmountDisplay) Tweens::Kill(*m_AmountDisplay, true);
}

}  // namespace TarvelFramework

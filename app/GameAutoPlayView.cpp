#include "app/GameAutoPlayView.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/AdsPopup.h"
#include "framework/ui/AlertPopup.h"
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
#include "game/play/OrbitalController.h"
#include "game/play/OrbitalObject.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"
#include "game/view/GameplayScreen.h"
#include "game/view/PowerUpUI.h"

namespace app {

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

// World units of room a player leaves between the bubble and an orbital object it judges to pass by.
constexpr float kOrbitRoom = 0.05f;
// The most frames of a flight looked at near the orbit.
constexpr int kOrbitSamples = 32;

bool Pressable(const engine::Ref<engine::Button>& button) {
    return button && button->IsInteractable() && button->gameObject().activeInHierarchy();
}

/// Fully shown: a control still fading in is not read yet.
bool Shown(const engine::Button& button) { return engine::CanvasGroup::EffectiveAlpha(button.gameObject()) >= 0.99f; }

/// The window's entrance (its frame rising and fading in) is over.
bool Arrived(const TarvelFramework::BasePopup& popup) {
    if (popup.m_Window && engine::Tweens::IsTweening(*popup.m_Window)) return false;
    if (popup.m_RectTransform && engine::Tweens::IsTweening(*popup.m_RectTransform)) return false;
    return true;
}

AutoPlayControl Offer(const char* name, const engine::Button& button, bool arrived = true) {
    return {name, button.gameObject().rectTransform(), arrived && Shown(button)};
}

/// A button of a window's template, found by its object's name (the framework's windows keep no field for
/// some of theirs).
engine::Button* ButtonNamed(const TarvelFramework::BasePopup& popup, std::string_view name) {
    std::vector<engine::Button*> buttons;
    popup.gameObject().GetComponentsInChildren(buttons);
    for (engine::Button* b : buttons)
        if (b->gameObject().name() == name && b->IsInteractable() && b->gameObject().activeInHierarchy()) return b;
    return nullptr;
}

}  // namespace

StatesType GameAutoPlayView::FrontScreen() const {
    const TarvelFramework::BaseState* state = Current();
    return state ? state->m_StateType : StatesType::HOME_STATE;
}

void GameAutoPlayView::Controls(std::vector<AutoPlayControl>& out) const {
    out.clear();
    const TarvelFramework::BaseState* state = Current();
    // While an ad plays there is nothing to press but the ad's own close, and the player watches to the end.
    if (!state || TarvelFramework::BasePopup::AdInFlight()) return;
    // A window in front is answered first: it keeps the pointer from the screen under it.
    if (const TarvelFramework::BasePopup* popup = FrontPopup()) {
        const bool arrived = Arrived(*popup);
        if (auto* consent = dynamic_cast<const TarvelFramework::PermissionPopup*>(popup); consent && Pressable(consent->m_Button))
            out.push_back(Offer("YES", *consent->m_Button, arrived));
        // Asked to rate the game: a player in the middle of a run says not now.
        if (auto* question = dynamic_cast<const TarvelFramework::ConfirmationPopup*>(popup);
            question && question->ShownPopupID() == TarvelFramework::PopupIds::RATE_APP &&
            Pressable(question->m_CancelButton))
            out.push_back(Offer("NOT_NOW", *question->m_CancelButton, arrived));
        // An offer of a rewarded ad comes from a tap on an empty power-up: the player wanted it. While the
        // ad it asked for plays, the window has nothing to press.
        if (auto* offer = dynamic_cast<const TarvelFramework::AdsPopup*>(popup); offer && !offer->WaitingForAd()) {
            if (engine::Button* watch = ButtonNamed(*offer, "WatchButton")) out.push_back(Offer("WATCH", *watch, arrived));
            if (engine::Button* no = ButtonNamed(*offer, "CloseButton")) out.push_back(Offer("NO_THANKS", *no, arrived));
        }
        // A message (the ad is not ready yet, it went wrong): read and dismissed.
        if (auto* alert = dynamic_cast<const TarvelFramework::AlertPopup*>(popup))
            if (engine::Button* ok = ButtonNamed(*alert, "OkButton")) out.push_back(Offer("OK", *ok, arrived));
        return;
    }
    if (!state->m_TemplateInstance || !state->m_TemplateInstance->gameObject().activeInHierarchy()) return;
    if (state->m_StateType == StatesType::HOME_STATE)
        if (auto* ui = state->m_TemplateInstance->GetComponent<TarvelFramework::HomeUI>(); ui && Pressable(ui->m_PlayButton))
            out.push_back(Offer("PLAY", *ui->m_PlayButton));
    // Lost: keep playing through the offer when it stands, otherwise give up and start again from home.
    if (state->m_StateType == StatesType::GAME_LOST_STATE)
        if (auto* ui = state->m_TemplateInstance->GetComponent<TarvelFramework::GameLostUI>()) {
            if (Pressable(ui->m_RestartLevelButton))
                out.push_back(Offer("CONTINUE", *ui->m_RestartLevelButton));
            if (Pressable(ui->m_GiveUpButton)) out.push_back(Offer("GIVE_UP", *ui->m_GiveUpButton));
        }
    if (state->m_StateType == StatesType::LEVEL_COMPLETED_STATE)
        if (auto* ui = state->m_TemplateInstance->GetComponent<TarvelFramework::LevelCompletedUI>();
            ui && Pressable(ui->m_NextLevelButton))
            out.push_back(Offer("NEXT_LEVEL", *ui->m_NextLevelButton));
}

void GameAutoPlayView::BeginLook() {
    m_Looking = true;
    m_Preview.reset();
}

void GameAutoPlayView::EndLook() {
    m_Looking = false;
    m_Preview.reset();
}

const GameplayController::ThrowPreview& GameAutoPlayView::Preview() const {
    if (!m_Looking || !m_Preview) m_Preview = m_Controller->PreviewThrow();
    return *m_Preview;
}

AutoPlayBubble GameAutoPlayView::NextBubble() const {
    AutoPlayBubble bubble;
    if (!m_Controller || FrontPopup()) return bubble;
    const GameplayController::ThrowPreview& preview = Preview();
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
    const GameplayController::ThrowPreview& preview = Preview();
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

void GameAutoPlayView::PowerUps(std::vector<AutoPlayPowerUp>& out) const {
    out.clear();
    const TarvelFramework::BaseState* state = Current();
    if (!state || state->m_StateType != StatesType::PLAYING_STATE || FrontPopup() ||
        TarvelFramework::BasePopup::AdInFlight())
        return;
    if (!state->m_TemplateInstance || !state->m_TemplateInstance->gameObject().activeInHierarchy()) return;
    const auto* screen = state->m_TemplateInstance->GetComponent<TarvelFramework::GameplayScreen>();
    if (!screen) return;
    auto add = [&out](AutoPlayPowerUpKind kind, const engine::Ref<TarvelFramework::PowerUpController>& controller) {
        const auto* view = controller ? controller->GetComponent<TarvelFramework::PowerUpUI>() : nullptr;
        if (!view || !view->m_Button) return;
        const TarvelFramework::PowerUpUI& ui = *view;
        if (!ui.m_Button->gameObject().activeInHierarchy()) return;
        AutoPlayPowerUp powerUp;
        powerUp.kind = kind;
        powerUp.rect = ui.m_Button->gameObject().rectTransform();
        // The badge as drawn: during a count-up it shows the number reached so far.
        powerUp.count = ui.m_Amount > 0 ? ui.m_Amount : 0;
        powerUp.offersAd = ui.m_AdsDisplay && ui.m_AdsDisplay->gameObject().activeInHierarchy();
        powerUp.pressable = Pressable(ui.m_Button) && Shown(*ui.m_Button);
        out.push_back(powerUp);
    };
    add(AutoPlayPowerUpKind::Bomb, screen->m_PowerupBomb);
    add(AutoPlayPowerUpKind::SlowDown, screen->m_PowerupTime);
}

float GameAutoPlayView::RingSpeed() const {
    const ShieldController* ring = m_Controller ? m_Controller->ShieldControllerCurrent() : nullptr;
    return ring ? std::fabs(ring->AngularVelocity()) : 0.0f;
}

AutoPlayOrbit GameAutoPlayView::OrbitAhead(float afterSeconds) const {
    AutoPlayOrbit result;
    if (!m_Controller || FrontPopup()) return result;
    const OrbitalController* orbit = m_Controller->m_OrbitalController.Get();
    if (!orbit || orbit->m_Objects.empty()) return result;
    const GameplayController::ThrowPreview& preview = Preview();
    if (preview.speed <= 0.0f) return result;
    const engine::Transform& frame = orbit->transform();
    const engine::Vector3 center = frame.position();
    const float scale = std::fabs(frame.lossyScale().x);
    const float radius = orbit->m_OrbitRadius * scale;
    const float dx = preview.from.x - center.x;
    // Until the bubble leaves, the orbit moves at its speed now; from the throw on, at the level's.
    const float wait = std::max(0.0f, afterSeconds);
    const float nowScale = m_Controller->TimeScale();
    for (const auto& ref : orbit->m_Objects) {
        const OrbitalObject* o = ref.Get();
        if (!o) continue;
        const float size = std::fabs(o->transform().lossyScale().x);
        // One that has not begun to grow in cannot be seen yet.
        if (size <= 0.01f * scale) continue;
        const auto* shape = o->GetComponent<engine::CircleCollider2D>();
        const float own = shape ? shape->radius() : 0.0f;
        // A spike is judged at its full size while it grows (it will be by then); a rainbow only counts as
        // caught when it is surely big enough to be touched.
        const float reach = preview.radius + own * (o->m_IsRainbow ? size : std::max(size, scale)) +
                            (o->m_IsRainbow ? -kOrbitRoom : kOrbitRoom);
        if (reach <= 0.0f || std::fabs(dx) >= radius + reach) continue;
        const float degreesPerSecond = o->m_Speed * orbit->m_Speed * OrbitalController::SPEED_MULTIPLIER;
        // Contacts are found once a frame, after the bubble's step and with the object's collider where the
        // motion placed it the frame before (the angle two frames behind the one stored after a frame).
        const float step = engine::Time::DeltaTime() > 0.0f ? engine::Time::DeltaTime() : engine::Time::FixedDeltaTime();
        const float atLaunch = o->m_RotationAngle + degreesPerSecond * nowScale * wait;
        // The frames in which the bubble is near the orbit on its straight flight up.
        const float crossY = center.y - std::sqrt(std::max(0.0f, radius * radius - dx * dx));
        const float crossAt = (crossY - preview.from.y) / preview.speed;
        const float half = reach / preview.speed + step;
        const int first = std::max(1, static_cast<int>(std::floor((crossAt - half) / step)));
        const int last = std::min(first + kOrbitSamples, static_cast<int>(std::ceil((crossAt + half) / step)));
        bool touches = false;
        for (int j = first; j <= last && !touches; ++j) {
            const float t = static_cast<float>(j) * step;
            const float a = (atLaunch + degreesPerSecond * preview.flightTimeScale * (t - 2.0f * step)) * engine::Mathf::Deg2Rad;
            const engine::Vector3 local{std::cos(a) * orbit->m_OrbitRadius, std::sin(a) * orbit->m_OrbitRadius, 0.0f};
            const engine::Vector3 at = frame.TransformPoint(local);
            const float ox = at.x - preview.from.x, oy = at.y - (preview.from.y + preview.speed * t);
            touches = ox * ox + oy * oy <= reach * reach;
        }
        if (!touches) continue;
        if (o->m_IsRainbow)
            result.rainbowInPath = true;
        else
            result.spikeInPath = true;
    }
    return result;
}

}  // namespace app

#include "game/play/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Vibration.h"
#include "engine/tween/Tweens.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/analytics/WaveDifficultEvent.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "engine/services/AnalyticsService.h"
#include "framework/core/Game.h"
#include "framework/save/GeneralLoader.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"
#include "framework/core/IScreen.h"
#include "game/model/AnalyticsEvents.h"
#include "game/model/AudioIds.h"
#include "game/model/ScoreIds.h"
#include "game/model/Utils.h"
#include "game/play/FaceController.h"
#include "game/play/OrbitalController.h"
#include "game/play/Projectile.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ShieldPiece.h"
#include "game/play/ScoreController.h"
#include "game/play/ShieldController.h"
#include "game/view/GameplayScreen.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/BaseUIManager.h"

using namespace engine;
using TarvelFramework::Game;

namespace {
Ref<GameplayController> s_Instance;

/// Degrees either side of the predicted meeting point that must show the same outcome.
constexpr float kPreviewMargin = 8.0f;

bool GameIsLost() {
    auto* gm = TarvelFramework::BaseGameManager::Instance();
    return gm && gm->CurrentState() && gm->CurrentState()->m_StateType == TarvelFramework::StatesType::GAME_LOST_STATE;
}

/// The gameplay is in front: the playing state is current (no popup state, no lost or won screen over it)
/// and its screen is shown. Without a game manager (a bare test scene) only the screen counts.
bool GameplayInFront(const Ref<TarvelFramework::IScreen>& screen) {
    if (!screen) return false;
    auto* gm = TarvelFramework::BaseGameManager::Instance();
    if (gm && (!gm->CurrentState() || gm->CurrentState()->m_StateType != TarvelFramework::StatesType::PLAYING_STATE))
        return false;
    // A window over the gameplay (a power-up offer, an error) keeps the space key from throwing under it.
    if (gm && gm->m_BaseUiManager && gm->m_BaseUiManager->PopupManager() && gm->m_BaseUiManager->PopupManager()->AnyPopupVisible())
        return false;
    if (auto* c = dynamic_cast<Component*>(screen.Get())) return c->gameObject().activeInHierarchy();
    return true;
}
}  // namespace

void GameplayController::ResetInstance() { s_Instance.Reset(); }

GameplayController* GameplayController::Instance() {
    if (!s_Instance)
        if (Scene* scene = Scene::Current()) s_Instance = scene->FindObjectOfType<GameplayController>(true);
    return s_Instance.Get();
}

float GameplayController::CurrentTimeScale() {
    GameplayController* gc = Instance();
    return gc ? gc->m_TimeScale : 1.0f;
}

ShieldController* GameplayController::ShieldControllerCurrent() const { return m_ShieldControllerCurrent.Get(); }

TarvelFramework::GameplayScreen* GameplayController::Screen() const {
    return dynamic_cast<TarvelFramework::GameplayScreen*>(m_GameplayScreen.Get());
}

void GameplayController::EndPowerUpsQuietly() {
    StopFX(AudioIds::SlowDownLoop);
    StopFX(AudioIds::BombActiveLoop);
    if (auto* screen = Screen()) {
        screen->EndPowerUpEffect();
        screen->DisablePowerUps();
    }
}

void GameplayController::Awake() { s_Instance = this; }

void GameplayController::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void GameplayController::Start() {
    Game::AddListener(Ref<TarvelFramework::ICoreGameplayListener>(*this, this));
    InitAnalytics();
    if (m_FaceController) m_FaceController->m_OnPointsCompleted = [this] { OnPointsCompleted(); };
}

void GameplayController::Update() {
    if (m_InputLocked || !GameplayInFront(m_GameplayScreen)) return;
    if (Input::GetKeyDown(KeyCode::Space)) ThrowBubble();
}

void GameplayController::PlayFX(const std::string& id) {
    Game::PlayAudioFX(id, true, 1.0f);
    if (GameplayController* gc = Instance())
        if (gc->m_OnSoundPlayed) gc->m_OnSoundPlayed(id);
}

void GameplayController::StopFX(const std::string& id) { Game::StopFX(id); }

void GameplayController::PlayLoopSfx(const std::string& id) {
    Game::StopFX(id);
    if (Ref<AudioSource> source = Game::GetAudioSource(id)) {
        source->SetLoop(true);
        source->Play();
    }
    if (m_OnSoundPlayed) m_OnSoundPlayed(id);
}

void GameplayController::ClearLastSetup() {
    ++m_WaveSerial;
    if (m_WaveRoutine) {
        StopCoroutine(m_WaveRoutine);
        m_WaveRoutine = {};
    }
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) {
        ring->OnPauseGame();
        scene().Destroy(ring->gameObject());
    }
    m_ShieldControllerCurrent.Reset();
    if (m_ProjectileLauncher) {
        m_ProjectileLauncher->m_ShieldController.Reset();
        m_ProjectileLauncher->ClearLastSetup();
        // An active power-up ends with its level, quietly.
        m_ProjectileLauncher->EndEffectsQuietly();
    }
    m_TimeScale = m_OriginalTimeScaleValue;
    ButtonInterectable(false);
    m_InputLocked = true;
}

void GameplayController::ButtonInterectable(bool interactable) {
    m_PowerUpsInteractable = interactable;
    m_SlowDownUsable = interactable;
    m_BombUsable = interactable;
    // The gameplay screen's power-up buttons read PowerUpsInteractable once they exist.
}

void GameplayController::ResetForLevel() {
    // A load while an earlier wave intro is still waiting must not let that intro build a ring too.
    ClearLastSetup();
    CancelInvoke("CallCompleteAction");
    m_LevelPiecesDone = false;
    // A power-up still active from the last level ends here, without a sound of its end.
    EndPowerUpsQuietly();
    PlaceLauncher();
    Game::UpdateScore(ScoreIds::RAINBOWS, 0);
    if (m_ScoreController) m_ScoreController->ReloadScoreUI();
}

void GameplayController::PlaceLauncher() {
    if (!m_ProjectileLauncher) return;
    engine::Transform& launcher = m_ProjectileLauncher->transform();
    Vector3 position = launcher.position();
    // The launcher stands at the height of the bomb control, so the throw starts where the player's thumb
    // already is, whatever the window's shape makes of the screen.
    if (auto* screen = Screen(); screen && screen->m_PowerupBomb)
        position.y = Canvas::WorldPositionOf(screen->m_PowerupBomb->transform()).y;
    launcher.SetPosition(position);
    m_LauncherPosition = position;
}

void GameplayController::BeginLevel() {
    if (m_FaceController) m_FaceController->ConfigureSlider(static_cast<int>(m_Waves.size()) * m_PiecesPerRing);
    if (m_OrbitalController) m_OrbitalController->Clear();
    StartNextWave();
}

void GameplayController::LoadLevel(int levelIndex) {
    ResetForLevel();
    if (!m_GameSettings) {
        Log::Error("GameplayController: no game settings");
        return;
    }
    m_ShieldTypes = m_GameSettings->ShuffledShieldTypes();
    float speed = 1.0f;
    m_LevelDataCurrent = m_GameSettings->m_LevelProgressionSettings.GetLevelData(levelIndex, m_WaveQuantity, speed);
    m_TimeScale = speed;
    m_OriginalTimeScaleValue = speed;
    if (levelIndex == 0)
        if (auto* screen = Screen()) screen->RefreshPowerUpsDisplay();
    Log::Info("Loading Level:" + std::to_string(levelIndex) + " : " + std::to_string(m_WaveQuantity));
    m_WavesDifficultyScales.clear();
    m_Waves.clear();
    if (m_LevelDataCurrent)
        m_Waves = m_LevelDataCurrent->GetWaves(m_WaveQuantity, m_GameSettings->m_LevelProgressionSettings.m_WaveProgressionSettings,
                                               m_WavesDifficultyScales, m_LastWave);
    BeginLevel();
}

void GameplayController::PlayWaves(std::vector<const SurfaceCircleWave*> waves, float speed) {
    ResetForLevel();
    if (m_GameSettings) m_ShieldTypes = m_GameSettings->ShuffledShieldTypes();
    m_LevelDataCurrent = nullptr;
    m_TimeScale = speed;
    m_OriginalTimeScaleValue = speed;
    m_Waves = std::move(waves);
    m_WaveQuantity = static_cast<int>(m_Waves.size());
    m_WavesDifficultyScales.assign(m_Waves.size(), DifficultyScale::VERY_EASY);
    BeginLevel();
}

void GameplayController::StartNextWave() {
    if (m_WaveRoutine) StopCoroutine(m_WaveRoutine);
    m_WaveRoutine = StartCoroutine(RunNextWave());
}

Routine GameplayController::RunNextWave() {
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) scene().Destroy(ring->gameObject());
    m_ShieldControllerCurrent.Reset();
    if (m_ProjectileLauncher) m_ProjectileLauncher->m_ShieldController.Reset();
    Log::Info("RunNextWave");
    if (auto* screen = Screen(); screen && screen->m_WaveFeedbackComponent && !m_Waves.empty())
        screen->m_WaveFeedbackComponent->ShowNextWaveText(m_FaceController ? m_FaceController->m_SliderCounter.Get() : nullptr,
                                                          Game::CurrentLevel() - 1,
                                                          m_WaveQuantity - static_cast<int>(m_Waves.size()) + 1, m_WaveQuantity);
    co_await WaitForSeconds(m_WaveIntroSeconds);
    m_WaveRoutine = {};
    if (m_Waves.empty() || !m_ShieldControllerTemplate) co_return;
    GameObject& o = scene().Instantiate(m_ShieldControllerTemplate);
    ShieldController* ring = o.GetComponent<ShieldController>();
    if (!ring) {
        Log::Error("GameplayController: the ring template has no ShieldController");
        scene().Destroy(o);
        co_return;
    }
    m_ShieldControllerCurrent = ring;
    if (m_FaceController) o.transform().SetPosition(m_FaceController->transform().position());
    o.transform().SetLocalScale(Vector3::Zero());
    Tweens::Scale(o.transform(), 1.0f, 1.0f).SetEase(Ease::OutBack);
    ring->Init(*m_Waves.front(), m_ShieldTypes, [this] { WaveCompleted(); }, &m_ShieldRunState);
    if (m_ProjectileLauncher) m_ProjectileLauncher->Init(*ring);
    if (m_OrbitalController) m_OrbitalController->ConfigureWave(*m_Waves.front());
    m_LastWave = m_Waves.front();
    ButtonInterectable(true);
    if (auto* screen = Screen()) screen->EnablePowerUps();
    m_InputLocked = false;
}

GameplayController::ThrowPreview GameplayController::PreviewThrow() const {
    ThrowPreview preview;
    ProjectileLauncher* launcher = m_ProjectileLauncher.Get();
    ShieldController* ring = m_ShieldControllerCurrent.Get();
    if (!launcher || !ring || launcher->m_ProjectileSequence.empty() || !launcher->m_ProjectileSequence.front()) return preview;
    Projectile& bubble = *launcher->m_ProjectileSequence.front();
    preview.canThrow = !m_InputLocked && launcher->ReadyToLaunch();
    preview.group = bubble.GetColorGroup();
    preview.kind = bubble.CurrentType();
    // The bubble flies straight up at the speed one fixed step of the throw force gives it.
    const float mass = bubble.m_RigidBody2D ? bubble.m_RigidBody2D->mass() : 1.0f;
    const float speed = launcher->m_ThrowForce / mass * Time::FixedDeltaTime();
    const Vector3 from = bubble.transform().position();
    preview.from = from;
    preview.speed = speed;
    if (const auto* shape = bubble.GetComponent<CircleCollider2D>())
        preview.radius = shape->radius() * std::fabs(bubble.transform().lossyScale().x);
    // The throw puts the level's speed back at once, so the flight is seen at that speed.
    preview.flightTimeScale = m_OriginalTimeScaleValue;
    const Vector3 center = ring->transform().position();
    const float outer = ring->m_SlotInfo.m_NormalImage.size.x * 0.5f * ring->transform().lossyScale().x;
    const float dx = from.x - center.x;
    if (std::fabs(dx) >= outer || speed <= 0) return preview;
    const float meetY = center.y - std::sqrt(outer * outer - dx * dx);
    const float seconds = std::max(0.0f, (meetY - from.y) / speed);
    // The piece that will stand there then is the one standing where the ring's coming turn carries from.
    const float angle = std::atan2(meetY - center.y, dx) * Mathf::Rad2Deg - ring->TurnAhead(seconds, preview.flightTimeScale);
    auto hits = [&](const ShieldPiece* piece) {
        if (!piece || !piece->GetShieldInfo()) return false;
        const ShieldInfo& info = *piece->GetShieldInfo();
        return !info.IsBlocked() && (info.m_ColorGroup == preview.group || IsRainbow(preview.kind));
    };
    preview.piece = ring->PieceAtWorldAngle(angle);
    // The ring may speed up or slow down on the way: a hit is promised only with some room either side.
    preview.wouldHit = hits(preview.piece) && hits(ring->PieceAtWorldAngle(angle - kPreviewMargin)) &&
                       hits(ring->PieceAtWorldAngle(angle + kPreviewMargin));
    return preview;
}

void GameplayController::ThrowBubble() {
    if (m_InputLocked || !m_ProjectileLauncher) return;
    if (!m_ProjectileLauncher->Throw([this](bool result) { GetResult(result); })) return;
    Tell(RunEvent::Throw);
    ButtonInterectable(true);
    if (auto* screen = Screen()) {
        screen->EnablePowerUps();
        screen->EndPowerUpEffect();
    }
    m_ProjectileLauncher->SetSlowDownEffect(false);
    m_TimeScale = m_OriginalTimeScaleValue;
}

void GameplayController::GetResult(bool result) {
    Tell(result ? RunEvent::Hit : RunEvent::Miss);
    const int combo = m_ScoreController ? m_ScoreController->SetResult(result) : 0;
    if (auto* screen = Screen(); screen && screen->m_CongratulationsUI && m_GameSettings)
        screen->m_CongratulationsUI->ExecuteFeedback(combo, m_GameSettings->m_FeedbackDescriptors);
    if (!m_GameSettings || !m_OrbitalController) return;
    if (combo > 0 && m_GameSettings->m_RainbowAP > 0 && combo % m_GameSettings->m_RainbowAP == 0)
        m_OrbitalController->AddRainbow(m_GameSettings->m_RainbowSpeed, m_GameSettings->m_RainbowLifeTimeInSeconds, 0.0f);
}

void GameplayController::Point(const GameSettings::ShieldType* /*shieldType*/) {
    if (m_FaceController) m_FaceController->PieceCollected(1);
}

void GameplayController::WaveCompleted() {
    Log::Info("WaveCompleted");
    ++m_WaveSerial;
    Tell(RunEvent::WaveCompleted);
    m_InputLocked = true;
    ButtonInterectable(false);
    // The power-ups wait for the next ring: a bomb with no bubble queued has nothing to turn.
    if (auto* screen = Screen()) screen->DisablePowerUps();
    if (m_ProjectileLauncher) m_ProjectileLauncher->ClearLastSetup();
    if (!m_Waves.empty()) m_Waves.erase(m_Waves.begin());
    if (!m_WavesDifficultyScales.empty()) m_WavesDifficultyScales.erase(m_WavesDifficultyScales.begin());
    if (m_ScoreController) m_ScoreController->EndCircle();
    PlayFX(AudioIds::CircleComplete);
    if (m_Waves.empty()) {
        m_LevelPiecesDone = true;
        if (m_OrbitalController) m_OrbitalController->Clear();
        return;
    }
    if (m_OrbitalController) m_OrbitalController->ClearEnemies();
    StartNextWave();
}

void GameplayController::OnPointsCompleted() {
    // From the level's last piece on, bubbles still in flight no longer count.
    m_LevelPiecesDone = true;
    // The first end stands: the completion waits for the face's effect and is dropped by a load or a
    // restart in the meantime, and a level lost by then is not completed over the lost screen.
    // A face with a completion effect has already waited for it; a bare face gets the same pause here.
    const bool faceWaited = m_FaceController && m_FaceController->m_CompletionEffect;
    Invoke("CallCompleteAction", faceWaited ? 0.0f : m_LevelCompleteDelay, [this] {
        if (GameIsLost()) return;
        Tell(RunEvent::LevelCompleted);
        Game::LevelCompleted();
    });
}

void GameplayController::Kill() {
    if (m_LevelPiecesDone) return;
    Tell(RunEvent::LifeLost);
    if (auto* screen = Screen()) screen->DoDamageAnimation();
    PlayFX(AudioIds::DamageFeedback);
    if (m_Camera) {
        // A shake still running from the last miss is finished first, so shakes never stack.
        Tweens::Kill(*m_Camera, true);
        Tweens::ShakePosition(*m_Camera, m_CameraShakeDuration, m_CameraShakeIntensity, 10, 90.0f, false, true);
    }
    Vibration::Vibrate();
    Game::LoseGame();
}

void GameplayController::CheckBlocks() {
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) ring->CheckBlocks();
}

void GameplayController::PowerUpSlowDown() {
    // Between a wave's end and the next wave's start there is nothing to slow down.
    if (!m_GameSettings || !m_SlowDownUsable) return;
    m_SlowDownUsable = false;
    Tell(RunEvent::SlowDown);
    m_TimeScale = m_GameSettings->m_SlowDownPowerupSpeed;
    PlayLoopSfx(AudioIds::SlowDownLoop);
    if (auto* screen = Screen()) {
        if (screen->m_PowerupEffectController) screen->m_PowerupEffectController->InitSlowDownPowerUp();
        if (screen->m_PowerupTime) screen->m_PowerupTime->ButtonInterectable(false);
    }
    if (m_ProjectileLauncher) m_ProjectileLauncher->SetSlowDownEffect(true);
}

void GameplayController::PowerUpBomb() {
    // A bomb needs a loaded bubble: none between waves, none with an empty queue.
    if (!m_BombUsable || !m_ProjectileLauncher || m_ProjectileLauncher->m_ProjectileSequence.empty()) return;
    m_BombUsable = false;
    Tell(RunEvent::Bomb);
    PlayLoopSfx(AudioIds::BombActiveLoop);
    if (auto* screen = Screen(); screen && screen->m_PowerupEffectController)
        screen->m_PowerupEffectController->InitBombPowerUp();
    if (m_ProjectileLauncher) m_ProjectileLauncher->AddBomb(true);
    if (auto* screen = Screen(); screen && screen->m_PowerupBomb) screen->m_PowerupBomb->ButtonInterectable(false);
}

void GameplayController::OnRewardAdsCompleted() {
    Tell(RunEvent::Continue);
    if (m_GameSettings) Game::GainLives(m_GameSettings->m_ContinueLivesValue);
}

void GameplayController::OnRestartGame() {
    ClearLastSetup();
    CancelInvoke("CallCompleteAction");
    m_LevelPiecesDone = false;
    m_TimeScale = m_OriginalTimeScaleValue;
    StopFX(AudioIds::SlowDownLoop);
    StopFX(AudioIds::BombActiveLoop);
    StopFX(AudioIds::RainbowBubbleLoop);
    EndPowerUpsQuietly();
    // The face may still be playing its completion effect: that completion is dropped too.
    if (m_FaceController) m_FaceController->ResetPoints();
    if (m_OrbitalController) m_OrbitalController->Clear();
    Game::ResetLevelIndex();
    PostAnalyticEvent();
}

void GameplayController::InitAnalytics() {
    auto general = Game::GeneralLoader();
    if (!general || !general->m_AnalyticsEnable) return;
    AnalyticsService::Instance().Initialize();
    if (m_AnalyticsObject) m_AnalyticsObject->SetActive(true);
}

void GameplayController::PostAnalyticEvent() {
    TarvelFramework::WaveDifficultEvent event(AnalyticsEvents::lastwave_loss);
    if (!m_WavesDifficultyScales.empty()) event.SetId(static_cast<int>(m_WavesDifficultyScales.front()));
    if (event.ShouldPostEvent()) TarvelFramework::AnalyticsController::PostEvent(event);
}

void GameplayController::OnPauseGame() {
    if (m_FaceController) m_FaceController->EnableFace(false);
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) ring->OnPauseGame();
}

void GameplayController::OnResumeGame() {
    if (m_FaceController) m_FaceController->EnableFace(true);
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) ring->OnResume();
}

void GameplayController::OnScreenBind(Ref<TarvelFramework::IScreen> screen) {
    m_GameplayScreen = screen;
    ButtonInterectable(false);
    if (auto* s = Screen()) s->DisablePowerUps();
}

void GameplayController::OnLifeNumberUpdate(int mCurrentLives) {
    auto* screen = Screen();
    if (!screen) return;
    if (mCurrentLives > 0) screen->DoLifePunchAnimation();
    screen->SetLifeUIAlert(mCurrentLives == 1);
}

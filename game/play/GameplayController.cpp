#include "game/play/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/services/AnalyticsService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/analytics/WaveDifficultEvent.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/save/GeneralLoader.h"
#include "game/model/AnalyticsEvents.h"
#include "game/model/ScoreIds.h"
#include "game/model/Utils.h"
#include "game/play/FaceController.h"
#include "game/play/OrbitalController.h"
#include "game/play/PowerUpController.h"
#include "game/play/PowerUpKind.h"
#include "game/play/Projectile.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ScoreController.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"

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
}  // namespace

void GameplayController::ResetInstance() { s_Instance.Reset(); }

GameplayController* GameplayController::Instance() {
    if (!s_Instance)
        if (Scene* scene = Scene::Current()) s_Instance = scene->FindObjectOfType<GameplayController>(true);
    return s_Instance.Get();
}

ShieldController* GameplayController::ShieldControllerCurrent() const { return m_ShieldControllerCurrent.Get(); }

FaceController* GameplayController::Face() const { return m_FaceController.Get(); }

void GameplayController::StartRoutine(Routine routine) { StartCoroutine(std::move(routine)); }

void GameplayController::SetScoreController(ScoreController& score) {
    m_ScoreController = &score;
    score.m_Events = &m_Events;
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
    if (m_InputLocked || !m_GameplayScreen || !m_GameplayInFront || !m_GameplayInFront()) return;
    if (Input::GetKeyDown(KeyCode::Space)) ThrowBubble();
}

// Power-ups.

GameplayController::PowerUpSlot* GameplayController::SlotOf(const PowerUpKind& kind) {
    for (auto& slot : m_PowerUps)
        if (slot.kind == &kind) return &slot;
    return nullptr;
}

const GameplayController::PowerUpSlot* GameplayController::SlotOf(const PowerUpKind& kind) const {
    for (const auto& slot : m_PowerUps)
        if (slot.kind == &kind) return &slot;
    return nullptr;
}

const PowerUpKind* GameplayController::PowerUpNamed(const std::string& name) const {
    for (const auto& slot : m_PowerUps)
        if (slot.kind->m_Name == name) return slot.kind;
    return nullptr;
}

void GameplayController::AddPowerUp(const PowerUpKind& kind, TarvelFramework::PowerUpController* button) {
    PowerUpSlot* slot = SlotOf(kind);
    if (!slot) slot = &m_PowerUps.emplace_back(PowerUpSlot{&kind, nullptr, false});
    if (!button) return;
    slot->button = button;
    const PowerUpKind* k = &kind;
    Ref<GameplayController> self = this;
    button->OnPowerupActivated = [self, k] {
        if (self) self->StartPowerUp(*k);
    };
    // A press that would start nothing (the last use still in effect, nothing to act on) spends no item.
    button->m_CanActivate = [self, k] { return self && self->CanStartPowerUp(*k); };
    button->ButtonInterectable(m_PowerUpsInteractable);
}

bool GameplayController::PowerUpInEffect(const PowerUpKind& kind) const {
    const PowerUpSlot* slot = SlotOf(kind);
    return slot && slot->inEffect;
}

bool GameplayController::CanStartPowerUp(const PowerUpKind& kind) const {
    // Between a wave's end and the next wave's start there is nothing to act on.
    return m_PowerUpsInteractable && kind.CanStart(*this, PowerUpInEffect(kind));
}

bool GameplayController::StartPowerUp(const PowerUpKind& kind) {
    if (!CanStartPowerUp(kind)) return false;
    PowerUpSlot* slot = SlotOf(kind);
    if (slot) slot->inEffect = true;
    m_Events.powerUpStarted.Invoke(kind);
    if (kind.m_Start) kind.m_Start(*this);
    if (slot && slot->button) slot->button->ButtonInterectable(false);
    return true;
}

void GameplayController::PowerUpSlowDown() {
    if (const PowerUpKind* kind = PowerUpNamed(PowerUpNames::slowdown)) StartPowerUp(*kind);
}

void GameplayController::PowerUpBomb() {
    if (const PowerUpKind* kind = PowerUpNamed(PowerUpNames::bomb)) StartPowerUp(*kind);
}

void GameplayController::EndPowerUpsAtThrow() {
    for (auto& slot : m_PowerUps) {
        if (!slot.inEffect) continue;
        slot.inEffect = false;
        if (slot.kind->m_EndAtThrow) slot.kind->m_EndAtThrow(*this);
        m_Events.powerUpEnded.Invoke(*slot.kind, false);
    }
}

void GameplayController::EndPowerUpsQuietly() {
    for (auto& slot : m_PowerUps) {
        if (slot.inEffect) {
            slot.inEffect = false;
            m_Events.powerUpEnded.Invoke(*slot.kind, true);
        }
        if (slot.button) slot.button->DisableUntilEnabled();
    }
}

void GameplayController::ButtonInterectable(bool interactable) {
    m_PowerUpsInteractable = interactable;
    for (auto& slot : m_PowerUps)
        if (slot.button) {
            if (interactable)
                slot.button->ButtonInterectable(true);
            else
                // A cooldown still running must not enable it again before the gameplay does.
                slot.button->DisableUntilEnabled();
        }
}

// The level and its waves.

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
    m_Events.playCleared.Invoke();
    m_TimeScale = m_OriginalTimeScaleValue;
    ButtonInterectable(false);
    m_InputLocked = true;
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
    // The launcher stands at the height of the power-up buttons, so the throw starts where the player's
    // thumb already is, whatever the window's shape makes of the screen.
    for (const auto& slot : m_PowerUps)
        if (slot.button) {
            position.y = Canvas::WorldPositionOf(slot.button->transform()).y;
            break;
        }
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
        for (auto& slot : m_PowerUps)
            if (slot.button) slot.button->ResetValues();
    m_Events.levelLoaded.Invoke(levelIndex);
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
    if (!m_Waves.empty())
        m_Events.waveStarted.Invoke(Game::CurrentLevel() - 1, m_WaveQuantity - static_cast<int>(m_Waves.size()) + 1,
                                    m_WaveQuantity);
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
    ring->m_Gameplay = Ref<IGameplay>(*this, this);
    if (m_FaceController) o.transform().SetPosition(m_FaceController->transform().position());
    o.transform().SetLocalScale(Vector3::Zero());
    Tweens::Scale(o.transform(), 1.0f, 1.0f).SetEase(Ease::OutBack);
    ring->Init(*m_Waves.front(), m_ShieldTypes, [this] { WaveCompleted(); }, &m_ShieldRunState);
    if (m_ProjectileLauncher) m_ProjectileLauncher->Init(*ring);
    if (m_OrbitalController) m_OrbitalController->ConfigureWave(*m_Waves.front());
    m_LastWave = m_Waves.front();
    ButtonInterectable(true);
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
    ButtonInterectable(true);
    m_Events.thrown.Invoke();
    // Only a use in effect has something to end: a plain throw ends nothing and sounds no ending.
    EndPowerUpsAtThrow();
    m_TimeScale = m_OriginalTimeScaleValue;
}

void GameplayController::GetResult(bool result) {
    // The score raises the hit or the combo's reset; the combo feedback listens to that.
    const int combo = m_ScoreController ? m_ScoreController->SetResult(result) : 0;
    if (!m_GameSettings || !m_OrbitalController) return;
    if (combo > 0 && m_GameSettings->m_RainbowAP > 0 && combo % m_GameSettings->m_RainbowAP == 0)
        m_OrbitalController->AddRainbow(m_GameSettings->m_RainbowSpeed, m_GameSettings->m_RainbowLifeTimeInSeconds, 0.0f);
}

void GameplayController::Point(const GameSettings::ShieldType* /*shieldType*/) {
    if (m_FaceController) m_FaceController->PieceCollected(1);
}

void GameplayController::RainbowCollected() {
    m_Events.rainbowCollected.Invoke();
    // With an empty queue there is no bubble to turn; the pickup still scores.
    if (m_ProjectileLauncher) m_ProjectileLauncher->AddRainbow(false);
    if (m_ScoreController) m_ScoreController->HitRainbow();
}

void GameplayController::WaveCompleted() {
    Log::Info("WaveCompleted");
    ++m_WaveSerial;
    m_InputLocked = true;
    // The power-ups wait for the next ring: a bomb with no bubble queued has nothing to turn.
    ButtonInterectable(false);
    if (m_ProjectileLauncher) m_ProjectileLauncher->ClearLastSetup();
    if (!m_Waves.empty()) m_Waves.erase(m_Waves.begin());
    if (!m_WavesDifficultyScales.empty()) m_WavesDifficultyScales.erase(m_WavesDifficultyScales.begin());
    if (m_ScoreController) m_ScoreController->EndCircle();
    m_Events.waveCompleted.Invoke();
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
    const bool faceWaited = m_FaceController && m_FaceController->HasCompletionEffect();
    Invoke("CallCompleteAction", faceWaited ? 0.0f : m_LevelCompleteDelay, [this] {
        if (GameIsLost()) return;
        m_Events.levelWon.Invoke();
        Game::LevelCompleted();
    });
}

void GameplayController::Kill() {
    if (m_LevelPiecesDone) return;
    m_Events.lifeLost.Invoke();
    Game::LoseGame();
}

void GameplayController::CheckBlocks() {
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) ring->CheckBlocks();
}

void GameplayController::OnRewardAdsCompleted() {
    m_Events.continued.Invoke();
    if (m_GameSettings) Game::GainLives(m_GameSettings->m_ContinueLivesValue);
}

void GameplayController::OnRestartGame() {
    ClearLastSetup();
    CancelInvoke("CallCompleteAction");
    m_LevelPiecesDone = false;
    m_TimeScale = m_OriginalTimeScaleValue;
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
    m_Events.paused.Invoke();
    if (m_FaceController) m_FaceController->EnableFace(false);
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) ring->OnPauseGame();
}

void GameplayController::OnResumeGame() {
    m_Events.resumed.Invoke();
    if (m_FaceController) m_FaceController->EnableFace(true);
    if (ShieldController* ring = m_ShieldControllerCurrent.Get()) ring->OnResume();
}

void GameplayController::OnScreenBind(Ref<TarvelFramework::IScreen> screen) {
    m_GameplayScreen = screen;
    ButtonInterectable(false);
}

void GameplayController::OnLifeNumberUpdate(int mCurrentLives) {
    m_Events.livesChanged.Invoke(mCurrentLives);
    if (mCurrentLives <= 0) m_Events.levelLost.Invoke();
}

/*
 * Turns gameplay events into sounds, played by id through Game. Each Listen overload subscribes to
 * one kind of source: the events of play, a power-up's button or the wave banners. Two lists carry
 * state between events: m_Loops remembers the ids started as loops, so that clearing the play can
 * stop them, and m_Spins pairs each ring with its own spin sound from its first spin event until
 * the ring is gone.
 */
#include "game/view/GameplaySound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioIds.h"
#include "framework/core/Game.h"
#include "game/model/AudioIds.h"
#include "game/model/ProjectileType.h"
#include "game/play/GameplayEvents.h"
#include "game/play/PowerUpController.h"
#include "game/play/PowerUpKind.h"
#include "game/play/Projectile.h"
#include "game/view/WaveFeedbackComponent.h"

using TarvelFramework::Game;

void GameplaySound::PlayFX(const std::string& id) {
    Game::PlayAudioFX(id, true, 1.0f);
    // Told of every request, whether or not a sound came out of it.
    if (m_OnSoundPlayed) m_OnSoundPlayed(id);
}

void GameplaySound::PlayLoopSfx(const std::string& id) {
    // Stopped first, so a loop that is asked for again starts over.
    Game::StopFX(id);
    if (engine::Ref<engine::AudioSource> source = Game::GetAudioSource(id)) {
        source->SetLoop(true);
        source->Play();
    }
    // Each id is kept once, even when no source was found. Stopping a loop does not take it off
    // the list, so clearing the play may stop one that has already ended.
    if (std::find(m_Loops.begin(), m_Loops.end(), id) == m_Loops.end()) m_Loops.push_back(id);
    if (m_OnSoundPlayed) m_OnSoundPlayed(id);
}

void GameplaySound::StopFX(const std::string& id) { Game::StopFX(id); }

void GameplaySound::Listen(GameplayEvents& events) {
    // A special bubble announces itself when it is loaded and keeps its loop while it waits and flies.
    events.bubbleLoaded.Add(*this, [this](const Projectile& bubble) {
        const ProjectileType kind = bubble.CurrentType();
        // An ordinary bubble loads without a sound.
        if (kind == ProjectileType::DEFAULT) return;
        PlayFX(AudioIds::BombActivate);
        if (IsBomb(kind)) PlayLoopSfx(AudioIds::BombActiveLoop);
        if (IsRainbow(kind)) PlayLoopSfx(AudioIds::RainbowBubbleLoop);
    });
    events.bubbleThrown.Add(*this, [this](const Projectile& bubble) {
        PlayFX(IsBomb(bubble.CurrentType()) ? AudioIds::BombThrow : AudioIds::ThrowBall);
    });
    events.bubbleGone.Add(*this, [this](const Projectile&) {
        // Both loops are stopped without asking for the bubble's type, so neither stays on
        // whatever the bubble was.
        StopFX(AudioIds::BombActiveLoop);
        StopFX(AudioIds::RainbowBubbleLoop);
    });
    events.bubbleMet.Add(*this, [this](const Projectile&, BubbleContact contact) {
        // There is no default, so a new kind of contact stays silent until it gets its own case.
        switch (contact) {
            case BubbleContact::Piece: PlayFX(AudioIds::ColorPieceCollected); break;
            case BubbleContact::Obstacle:
            case BubbleContact::Spike: PlayFX(AudioIds::EnemyCollision); break;
            case BubbleContact::Rainbow: PlayFX(AudioIds::RainbowCollision); break;
            case BubbleContact::WrongPiece: PlayFX(AudioIds::WrongColorPieceCollision); break;
            case BubbleContact::BlockedPiece: PlayFX(AudioIds::DangerAreaCollision); break;
            case BubbleContact::Face: break;  // the burst and the lost life say it
        }
    });
    events.blockReleased.Add(*this, [this](const ShieldPiece&) { PlayFX(AudioIds::PieceReleased); });
    events.waveCompleted.Add(*this, [this] { PlayFX(AudioIds::CircleComplete); });
    events.lifeLost.Add(*this, [this] { PlayFX(AudioIds::DamageFeedback); });

    events.powerUpStarted.Add(*this, [this](const PowerUpKind& kind) {
        // An empty id in the power-up's record means no sound for that moment.
        if (!kind.m_LoopSound.empty()) PlayLoopSfx(kind.m_LoopSound);
        if (!kind.m_StartSound.empty()) PlayFX(kind.m_StartSound);
    });
    // Only a use that was in effect ends: a throw without one sounds no ending.
    events.powerUpEnded.Add(*this, [this](const PowerUpKind& kind, bool quietly) {
        if (!quietly && !kind.m_EndSound.empty()) PlayFX(kind.m_EndSound);
        // A quiet end drops only the end sound; the loop still stops. A loop not tied to the use
        // plays on, at the latest until the play is cleared.
        if (kind.m_LoopEndsWithUse && !kind.m_LoopSound.empty()) StopFX(kind.m_LoopSound);
    });
    // A load or a restart: nothing started by the last level plays on into the next or the home screen.
    events.playCleared.Add(*this, [this] {
        for (const std::string& id : m_Loops) StopFX(id);
    });

    events.spinChanged.Add(*this, [this](const ShieldController& ring, float pitch, float volume) {
        SpinFor(ring).UpdateValues(pitch, volume);
    });
    events.spinPaused.Add(*this, [this](const ShieldController& ring) { SpinFor(ring).Pause(); });
    events.spinResumed.Add(*this, [this](const ShieldController& ring) { SpinFor(ring).Play(); });
    events.ringGone.Add(*this, [this](const ShieldController& ring) { RingGone(ring); });
}

void GameplaySound::Listen(TarvelFramework::PowerUpController& powerUp) {
    powerUp.OnClicked.Add(*this, [this] { PlayFX(TarvelFramework::AudioIds::UI_Button_Size1_Positive); });
}

void GameplaySound::Listen(WaveFeedbackComponent& waves) {
    waves.OnAnnounced.Add(*this, [this](bool finalWave) { PlayFX(finalWave ? AudioIds::WaveFinal : AudioIds::WaveNext); });
}

// Finds the ring's spin sound by the ring's address and creates it on first use. The callers use
// the reference at once; it should not be kept, as the list changes when rings come and go.
RouletteAudioController& GameplaySound::SpinFor(const ShieldController& ring) {
    for (auto& [owner, spin] : m_Spins)
        if (owner == &ring) return spin;
    m_Spins.emplace_back(&ring, RouletteAudioController{});
    return m_Spins.back().second;
}

// Only looks: a ring that has raised no spin event gives null, and no entry is made for it.
const RouletteAudioController* GameplaySound::SpinOf(const ShieldController& ring) const {
    for (const auto& [owner, spin] : m_Spins)
        if (owner == &ring) return &spin;
    return nullptr;
}

void GameplaySound::RingGone(const ShieldController& ring) {
    for (auto it = m_Spins.begin(); it != m_Spins.end(); ++it) {
        if (it->first != &ring) continue;
        // The spin sound is shut down before its entry goes. Without the removal, a later ring
        // created at the same address would take over the old entry.
        it->second.OnDestroy();
        m_Spins.erase(it);
        // The erase ends the use of the iterator, and SpinFor keeps one entry per ring, so there
        // is nothing more to find.
        return;
    }
}

#include "game/view/RouletteAudioController.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "game/model/AudioIds.h"
#include "game/play/SpinLevels.h"

using TarvelFramework::Game;

engine::AudioSource* RouletteAudioController::AudioSourceRoulette() {
    if (m_AudioSourceRoullete) return m_AudioSourceRoullete.Get();
    Game::StopFX(AudioIds::Roulette);
    m_AudioSourceRoullete = Game::GetAudioSource(AudioIds::Roulette);
    if (engine::AudioSource* source = m_AudioSourceRoullete.Get()) {
        source->SetLoop(true);
        source->Play();
    }
    return m_AudioSourceRoullete.Get();
}

void RouletteAudioController::Play() {
    m_Paused = false;
    if (engine::AudioSource* source = AudioSourceRoulette()) source->Play();
}

void RouletteAudioController::Pause() {
    m_Paused = true;
    // When this is the first call, the source is borrowed and started, then paused at once.
    if (engine::AudioSource* source = AudioSourceRoulette()) source->Pause();
}

void RouletteAudioController::UpdateValues(float pitch, float volume) {
    if (engine::AudioSource* source = AudioSourceRoulette()) {
        source->SetPitch(pitch);
        source->SetVolume(volume);
    }
}

void RouletteAudioController::UpdateFromTurn(float degreesThisFrame, float frameSeconds) {
    const SpinLevels levels = SpinLevels::For(SpinLevels::DegreesPer60HzFrame(degreesThisFrame, frameSeconds));
    UpdateValues(levels.pitch, levels.volume);
}

void RouletteAudioController::OnDestroy() {
    // Only a loan that is still this ring's own is given back: the next ring may already have borrowed
    // "Roulette" (a restart builds it in the frame the old one goes), and stopping that would silence it.
    engine::AudioSource* source = m_AudioSourceRoullete.Get();
    // Cleared before the early returns, so a second call finds no source and leaves the sound
    // alone.
    m_AudioSourceRoullete.Reset();
    if (!source) return;
    auto* manager = TarvelFramework::BaseGameManager::Instance();
    // Without a manager to ask, the loan counts as this ring's own.
    if (manager && manager->m_AudioManager && manager->m_AudioManager->LentSource(AudioIds::Roulette).Get() != source)
        return;
    Game::StopFX(AudioIds::Roulette);
}

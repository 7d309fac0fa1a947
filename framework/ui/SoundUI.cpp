#include "framework/ui/SoundUI.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

namespace {

void Flip(SoundConfiguration& sw) {
    sw.isOn = !sw.isOn;
    sw.ChangeImage(sw.isOn);
}

void Show(SoundConfiguration& sw, bool on) {
    sw.isOn = on;
    sw.ChangeImage(on);
}

}  // namespace

AudioManager* SoundUI::Audio() {
    BaseGameManager* manager = BaseGameManager::Instance();
    return manager ? manager->m_AudioManager.Get() : nullptr;
}

void SoundUI::Start() {
    // The buttons may outlive this component; a click after that does nothing.
    engine::Ref<SoundUI> self(this);
    if (m_AllAudioButton) m_AllAudioButton->AddListener([self] {
        if (self) self->HandleAllChannel();
    });
    if (m_MusicButton) m_MusicButton->AddListener([self] {
        if (self) self->HandleMusic();
    });
    if (m_SFXButton) m_SFXButton->AddListener([self] {
        if (self) self->HandleSFX();
    });
    started = true;
    // The audio manager applies the saved switches on its own first frame; read them once every first
    // frame step has run.
    StartCoroutine(SynchroniseAtEndOfFrame());
}

void SoundUI::OnEnable() {
    if (started) Synchronise();
}

engine::Routine SoundUI::SynchroniseAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    Synchronise();
}

void SoundUI::Synchronise() {
    AudioManager* audio = Audio();
    if (!audio) return;
    if (m_AllAudioButton) Show(*m_AllAudioButton, audio->IsAnySoundEnable());
    if (m_MusicButton) Show(*m_MusicButton, audio->IsMusicEnable());
    if (m_SFXButton) Show(*m_SFXButton, audio->IsSFXEnable());
}

void SoundUI::HandleAllChannel() {
    if (!m_AllAudioButton) return;
    Flip(*m_AllAudioButton);
    if (AudioManager* audio = Audio()) audio->HandleMute(m_AllAudioButton->isOn);
    Synchronise();
    // After the change, so that switching everything off is silent.
    Game::PlayAudioFX(CLICK_SOUND, true, 1.0f);
}

void SoundUI::HandleMusic() {
    if (!m_MusicButton) return;
    Game::PlayAudioFX(CLICK_SOUND, true, 1.0f);
    Flip(*m_MusicButton);
    if (AudioManager* audio = Audio()) audio->SetMusic(m_MusicButton->isOn);
    Synchronise();
}

void SoundUI::HandleSFX() {
    if (!m_SFXButton) return;
    Flip(*m_SFXButton);
    if (AudioManager* audio = Audio()) audio->SetSFX(m_SFXButton->isOn);
    Synchronise();
    Game::PlayAudioFX(CLICK_SOUND, true, 1.0f);
}

}  // namespace TarvelFramework

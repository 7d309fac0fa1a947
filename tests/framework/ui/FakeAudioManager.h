#pragma once

#include "framework/audio/AudioManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/save/BaseAudioLoader.h"
#include "framework/save/SaveManager.h"

#include <memory>
#include <string>
#include <vector>

namespace fwtest {

/// An audio manager that plays nothing: it writes what it is asked to a journal (whether an effect would
/// be heard, given its own switches) and keeps the two switches in the save the way the game's does,
/// applying the saved ones on its first frame.
class FakeAudioManager : public TarvelFramework::AudioManager {
public:
    void Start() override {
        if (auto* gm = TarvelFramework::BaseGameManager::Instance(); gm && gm->m_SaveManager) {
            m_Saved = gm->m_SaveManager->BindGlobalData<TarvelFramework::BaseAudioLoader>("BaseAudioLoader");
            m_SFX = m_Saved->m_SFXEnable;
            m_Music = m_Saved->m_MusicEnable;
        }
    }
    void PlayAudioFX(const std::string& audioId, float pitch) override {
        journal.push_back("play " + audioId + (m_SFX ? " heard" : " silent") + " at " + std::to_string(pitch));
    }
    bool IsSFXEnable() const override { return m_SFX; }
    bool IsMusicEnable() const override { return m_Music; }
    void SetSFX(bool value) override {
        m_SFX = value;
        journal.push_back(std::string("SetSFX ") + (value ? "on" : "off"));
        Save();
    }
    void SetMusic(bool value) override {
        m_Music = value;
        journal.push_back(std::string("SetMusic ") + (value ? "on" : "off"));
        Save();
    }

    std::vector<std::string> journal;
    bool m_SFX = true, m_Music = true;

private:
    void Save() {
        if (!m_Saved) return;
        m_Saved->m_SFXEnable = m_SFX;
        m_Saved->m_MusicEnable = m_Music;
        TarvelFramework::BaseGameManager::Instance()->m_SaveManager->SaveGlobalData();
    }
    std::shared_ptr<TarvelFramework::BaseAudioLoader> m_Saved;
};

}  // namespace fwtest

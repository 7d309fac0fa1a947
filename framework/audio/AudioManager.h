#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "framework/audio/AudioDescriptor.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class Scene;
class SoundLibrary;
}

namespace TarvelFramework {

class BaseAudioLoader;

/// Plays every sound by identifier. Effects play as one-shots on a fixed pool of effect sources made when
/// the manager is created and handed out one at a time; looping sounds borrow a source by identifier
/// (GetAudioSource) and give it back (StopFX). Music plays on the theme source. The two switches are
/// kept in the save under "BaseAudioLoader" and applied on the first frame: the effects switch is the
/// active state of the pool's container, the music switch the enabled state of the theme source.
///
/// No source is made or destroyed after start-up: playing only moves sources between the free queue, the
/// one-shots under way and the loans.
class AudioManager : public engine::Component, public IAutocodeGeneration {
public:
    /// Builds an "AudioManager" object in `scene` playing the synthesised library: an effect template
    /// (consumed), a looping theme source playing the music `musicId` (none when the library has no such
    /// music), and one descriptor with every sound of the library. The library's clips are shared, so it
    /// may go away afterwards.
    static AudioManager& Create(engine::Scene& scene, const engine::SoundLibrary& library,
                                std::string_view musicId = "Theme", int poolSize = 20);

    /// Plays one of the sound's clips once on the next free source at `pitch`; the source comes back after
    /// the clip's length in game seconds, ending any loan under the same identifier then. Nothing plays
    /// (and no source moves) without a free source or for an unknown sound.
    virtual void PlayAudioFX(const std::string& audioId, float pitch);
    /// Lends a free source prepared with one of the sound's clips and its volume; the caller sets looping
    /// and starts it, and gives it back with StopFX. A second loan under the same identifier gives the first
    /// back. Empty without a free source or for an unknown sound.
    virtual engine::Ref<engine::AudioSource> GetAudioSource(const std::string& audioId);
    /// Stops the source lent under `audioId`, clears it (no loop, no clip, volume and pitch 1) and puts it
    /// back at the tail of the free queue. Nothing when none is lent.
    virtual void StopFX(const std::string& audioId);
    /// Records `source` as lent under `audioId`, giving back an earlier loan under it first.
    void AddItem(const std::string& audioId, engine::Ref<engine::AudioSource> source);

    /// The saved switches. Each setter stores its value in the save and writes the file.
    virtual bool IsSFXEnable() const;
    virtual bool IsMusicEnable() const;
    /// Music or effects enabled.
    virtual bool IsAnySoundEnable() const { return IsSFXEnable() || IsMusicEnable(); }
    virtual void SetSFX(bool value);
    virtual void SetMusic(bool value);
    /// SetSFX(value), then SetMusic(value) (the save is written twice).
    virtual void HandleMute(bool value) {
        SetSFX(value);
        SetMusic(value);
    }

    /// Every non-empty identifier, descriptor by descriptor, in authored order.
    std::vector<std::string> GetIds() override;

    /// Free effect sources now.
    size_t FreeSourceCount() const { return m_AudioFXPool.size(); }
    /// The source lent under `audioId`, or empty.
    engine::Ref<engine::AudioSource> LentSource(const std::string& audioId) const;

    /// Builds the sound table and the pool of effect sources.
    void Awake() override;
    /// Applies the saved switches.
    void Start() override;
    /// Gives back the one-shot sources whose clip has ended.
    void Update() override;

    // Authored.
    /// The template of the effect sources; consumed when the manager is created. Without one the sources
    /// are made with the default settings.
    engine::Ref<engine::AudioSource> m_AudioSource_FX;
    /// The music source; it plays whatever music is authored on it.
    engine::Ref<engine::AudioSource> m_AudioSource_Theme;
    int m_AudioFXPoolSize = 20;
    std::vector<std::shared_ptr<AudioDescriptor>> m_AudioDescriptors;

    // Run time.
    std::map<std::string, AudioFX> m_AudioFX_Dictionary;
    engine::Ref<engine::GameObject> m_PoolContainer;
    std::deque<engine::Ref<engine::AudioSource>> m_AudioFXPool;
    std::map<std::string, engine::Ref<engine::AudioSource>> m_AudioSourceOutOfPoolControl;

protected:
    /// The saved switches, bound on first use.
    BaseAudioLoader& Loader() const;
    void SaveGlobalData();

private:
    struct OneShot {
        /// The key in m_AudioFX_Dictionary (map keys stay put), so a play copies no text.
        const std::string* audioId;
        engine::Ref<engine::AudioSource> source;
        double releaseAt;  // game time
    };
    /// The sound and one of its clips, or nullptr for an unknown sound or one without clips.
    const std::pair<const std::string, AudioFX>* Find(const std::string& audioId, engine::AudioClipPtr& clip);
    engine::Ref<engine::AudioSource> TakeFreeSource();
    void Release(const OneShot& shot);

    mutable std::shared_ptr<BaseAudioLoader> m_BaseLevelLoader;
    std::vector<OneShot> m_OneShots;
    std::vector<OneShot> m_Releasing;
    engine::Rng m_Rng;
};

/// Plays sounds for the controls of the authored interface.
class AudioScreenController : public engine::Component {
public:
    /// Game::PlayAudioFX(audioId, false, 1.0).
    void PlayAudio(const std::string& audioId);
};

}  // namespace TarvelFramework

/*
 * Plays effects from a fixed set of sources and keeps the sound switches in the save. Create wires
 * the objects, Awake builds the sound table and fills the free queue, and Start applies the
 * switches. From then on a source is taken from the front of the queue, either for a one-shot that
 * Update returns when its time is up or for a loan that StopFX returns. Both paths put sources
 * back at the tail, so the one that has been free longest is used next.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/save/BaseAudioLoader.h"
#include "framework/save/SaveManager.h"

#include <algorithm>

namespace TarvelFramework {

namespace {

// Null while there is no game manager or it has no save manager; callers then work without a save.
SaveManager* Saves() {
    BaseGameManager* gm = BaseGameManager::Instance();
    return gm && gm->m_SaveManager ? gm->m_SaveManager.Get() : nullptr;
}

}  // namespace

AudioManager& AudioManager::Create(engine::Scene& s, const engine::SoundLibrary& library, std::string_view musicId,
                                   int poolSize) {
    engine::Scene::CreationScope pass(s);
    engine::GameObject& root = s.CreateGameObject("AudioManager");
    auto& fx = s.CreateGameObject("AudioSource_FX", &root.transform()).AddComponent<engine::AudioSource>();
    auto& theme = s.CreateGameObject("AudioSource_Theme", &root.transform()).AddComponent<engine::AudioSource>();
    if (engine::AudioClipPtr music = library.FindMusic(musicId)) {
        theme.SetClip(std::move(music));
        theme.SetLoop(true);
        theme.SetPlayOnAwake(true);
    }
    AudioManager& manager = root.AddComponent<AudioManager>();
    // Awake reads the template, the pool size and the descriptors, so these assignments have to be
    // in place before it runs.
    manager.m_AudioSource_FX = &fx;
    manager.m_AudioSource_Theme = &theme;
    manager.m_AudioFXPoolSize = poolSize;
    manager.m_AudioDescriptors = {AudioDescriptor::FromLibrary(library)};
    // The sounds are synthesised when a device can play them, ahead of their first play; never otherwise.
    s.System<engine::AudioSystem>().RenderWhenHeard(library.AllClips());
    return manager;
}

void AudioManager::Awake() {
    m_Rng.Seed(engine::Random::ClockSeed());

    // Builds the lookup table from copies of the descriptors' entries; null descriptors and sounds
    // without an identifier are passed over.
    for (const auto& descriptor : m_AudioDescriptors) {
        if (!descriptor) continue;
        for (const AudioFX& fx : descriptor->m_AudioFX) {
            if (fx.m_Id.empty()) continue;
            // The first definition of an identifier is the one that plays.
            if (!m_AudioFX_Dictionary.emplace(fx.m_Id, fx).second)
                engine::Log::Warning("[AudioManager] The sound " + fx.m_Id + " is defined twice; the first one plays");
        }
    }

    engine::Scene& s = scene();
    // The pool's container goes beside the template, under the same parent, or under the manager
    // itself when there is no template.
    engine::Transform* parent = m_AudioSource_FX ? m_AudioSource_FX->transform().parent() : &transform();
    engine::GameObject& container = s.CreateGameObject("m_AudioSource_FX_Pool", parent);
    m_PoolContainer = &container;
    // The template sits on an object of its own; one on the manager's own object only gives its settings.
    const bool templateHasOwnObject = m_AudioSource_FX && &m_AudioSource_FX->gameObject() != &gameObject();
    if (templateHasOwnObject) m_AudioSource_FX->transform().SetParent(&container.transform());

    // A size of zero or less makes no sources, and the play and loan calls then return at their
    // empty-queue check.
    for (int i = 0; i < m_AudioFXPoolSize; ++i) {
        engine::GameObject& copy = s.CreateGameObject("Pool_" + std::to_string(i), &container.transform());
        auto& source = copy.AddComponent<engine::AudioSource>();
        if (m_AudioSource_FX) source.CopySettingsFrom(*m_AudioSource_FX);
        m_AudioFXPool.emplace_back(&source);
    }
    // Sized once: at most one one-shot per source is under way.
    m_OneShots.reserve(static_cast<size_t>(std::max(m_AudioFXPoolSize, 0)));
    m_Releasing.reserve(m_OneShots.capacity());

    // The template goes only now, because the loop above copies its settings into each source.
    // When it sits on the manager's own object, just the component is destroyed, since destroying
    // the object would take the manager with it.
    if (templateHasOwnObject) s.Destroy(m_AudioSource_FX->gameObject());
    else if (m_AudioSource_FX) s.Destroy(*m_AudioSource_FX);
    m_AudioSource_FX.Reset();
}

void AudioManager::Start() {
    if (m_PoolContainer) m_PoolContainer->SetActive(IsSFXEnable());
    if (m_AudioSource_Theme) m_AudioSource_Theme->SetEnabled(IsMusicEnable());
}

BaseAudioLoader& AudioManager::Loader() const {
    // Bound once and then kept, so the getters and setters work on the same loader object.
    if (!m_BaseLevelLoader) {
        if (SaveManager* saves = Saves()) m_BaseLevelLoader = saves->BindGlobalData<BaseAudioLoader>("BaseAudioLoader");
        // Without a save manager the switches live for this run only.
        else m_BaseLevelLoader = std::make_shared<BaseAudioLoader>();
    }
    return *m_BaseLevelLoader;
}

void AudioManager::SaveGlobalData() {
    if (SaveManager* saves = Saves()) saves->SaveGlobalData();
}

bool AudioManager::IsSFXEnable() const { return Loader().m_SFXEnable; }
bool AudioManager::IsMusicEnable() const { return Loader().m_MusicEnable; }

void AudioManager::SetSFX(bool value) {
    Loader().m_SFXEnable = value;
    // Switching the container reaches the pooled sources together, whether free, lent or playing,
    // without visiting them one by one.
    if (m_PoolContainer) m_PoolContainer->SetActive(value);
    SaveGlobalData();
}

void AudioManager::SetMusic(bool value) {
    Loader().m_MusicEnable = value;
    if (m_AudioSource_Theme) m_AudioSource_Theme->SetEnabled(value);
    SaveGlobalData();
}

const std::pair<const std::string, AudioFX>* AudioManager::Find(const std::string& audioId,
                                                                 engine::AudioClipPtr& clip) {
    auto it = m_AudioFX_Dictionary.find(audioId);
    if (it == m_AudioFX_Dictionary.end() || it->second.m_AudioClip.empty()) return nullptr;
    const auto& clips = it->second.m_AudioClip;
    // The upper bound has to be exclusive, as the result is used as an index: with 3 clips it may
    // be 0, 1 or 2.
    clip = clips[static_cast<size_t>(m_Rng.Range(0, static_cast<int>(clips.size())))];
    if (!clip) return nullptr;
    // Points into the map itself, so the key's address can be kept in a one-shot after this call
    // returns.
    return &*it;
}

engine::Ref<engine::AudioSource> AudioManager::TakeFreeSource() {
    // References whose source no longer exists are discarded on the way, so the queue can shrink
    // and the result can be empty even though the queue was not.
    while (!m_AudioFXPool.empty()) {
        engine::Ref<engine::AudioSource> source = m_AudioFXPool.front();
        m_AudioFXPool.pop_front();
        if (source) return source;
    }
    return {};
}

void AudioManager::PlayAudioFX(const std::string& audioId, float pitch) {
    if (m_AudioFXPool.empty()) return;
    engine::AudioClipPtr clip;
    // The sound is looked up before a source is taken, so an unknown identifier costs the queue
    // nothing.
    const auto* entry = Find(audioId, clip);
    if (!entry) return;
    engine::Ref<engine::AudioSource> source = TakeFreeSource();
    if (!source) return;
    source->SetPitch(pitch);
    // Played as a one-shot: with effects off the source sits under the inactive container and stays
    // silent, but it is taken and given back all the same.
    source->PlayOneShot(clip, entry->second.m_Volume);
    // The source is due at the current game time plus the clip's length: a 1.5 second clip started
    // at 10.0 comes back in the first Update at or after 11.5.
    m_OneShots.push_back({&entry->first, source, engine::Time::GameTime() + clip->Length()});
}

void AudioManager::Update() {
    if (m_OneShots.empty()) return;
    const double now = engine::Time::GameTime();
    // Due ones are taken out first: giving a source back may end a loan, which must not disturb this list.
    m_Releasing.clear();
    // Moves the due entries to the second list while erasing them here; a shot whose time equals
    // now counts as due.
    std::erase_if(m_OneShots, [&](const OneShot& shot) {
        if (shot.releaseAt > now) return false;
        m_Releasing.push_back(shot);
        return true;
    });
    for (const OneShot& shot : m_Releasing) Release(shot);
    m_Releasing.clear();
}

void AudioManager::Release(const OneShot& shot) {
    // Ends a loan under the same identifier first, so that loan's source enters the queue ahead of
    // the one-shot's own.
    StopFX(*shot.audioId);
    if (!shot.source) return;
    // A source lent out later must not carry the one-shot's pitch into a loop.
    shot.source->SetPitch(1.0f);
    m_AudioFXPool.push_back(shot.source);
}

engine::Ref<engine::AudioSource> AudioManager::GetAudioSource(const std::string& audioId) {
    if (m_AudioFXPool.empty()) return {};
    engine::AudioClipPtr clip;
    const auto* entry = Find(audioId, clip);
    if (!entry) return {};
    engine::Ref<engine::AudioSource> source = TakeFreeSource();
    if (!source) return {};
    source->SetClip(clip);
    source->SetVolume(entry->second.m_Volume);
    // The new source was taken before an earlier loan is ended here, so a repeated request needs
    // another free source and cannot reuse the one it replaces.
    AddItem(audioId, source);
    return source;
}

void AudioManager::AddItem(const std::string& audioId, engine::Ref<engine::AudioSource> source) {
    // StopFX has to run before the new entry is stored; afterwards it would stop the new source,
    // and the old one would never return to the queue.
    if (m_AudioSourceOutOfPoolControl.count(audioId)) StopFX(audioId);
    m_AudioSourceOutOfPoolControl[audioId] = std::move(source);
}

void AudioManager::StopFX(const std::string& audioId) {
    auto it = m_AudioSourceOutOfPoolControl.find(audioId);
    if (it == m_AudioSourceOutOfPoolControl.end()) return;
    // Copied out because erasing the entry destroys the reference held in the map.
    engine::Ref<engine::AudioSource> source = it->second;
    m_AudioSourceOutOfPoolControl.erase(it);
    // If the lent source is gone, the loan is simply forgotten and nothing joins the queue.
    if (!source) return;
    source->Stop();
    // Undoes what a borrower may have set, so the next user starts from neutral settings.
    source->SetLoop(false);
    source->SetClip(nullptr);
    source->SetVolume(1.0f);
    source->SetPitch(1.0f);
    m_AudioFXPool.push_back(source);
}

engine::Ref<engine::AudioSource> AudioManager::LentSource(const std::string& audioId) const {
    auto it = m_AudioSourceOutOfPoolControl.find(audioId);
    return it == m_AudioSourceOutOfPoolControl.end() ? engine::Ref<engine::AudioSource>() : it->second;
}

// Reads the descriptors and not the lookup table, so it also works before Awake, and an identifier
// defined twice is listed twice.
std::vector<std::string> AudioManager::GetIds() {
    std::vector<std::string> ids;
    for (const auto& descriptor : m_AudioDescriptors)
        if (descriptor)
            for (const AudioFX& fx : descriptor->m_AudioFX)
                if (!fx.m_Id.empty()) ids.push_back(fx.m_Id);
    return ids;
}

void AudioScreenController::PlayAudio(const std::string& audioId) { Game::PlayAudioFX(audioId, false, 1.0f); }

}  // namespace TarvelFramework

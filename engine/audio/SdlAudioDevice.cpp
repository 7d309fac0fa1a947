#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/SampleQueue.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Without a sound server or a card there is nothing to open, and ALSA's default device says so in eight lines
// of its own on the way: tell it once instead. A driver asked for by name is always tried.
bool NothingToPlayOn() {
#ifdef __EMSCRIPTEN__
    return false;  // the page's audio context is always there, waiting for the first tap
#endif
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return false;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string dir = runtime;
        if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return false;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return false;
    return true;
}

}  // namespace

bool SdlAudioDevice::Open(SampleQueue& queue) {
    if (m_Device != 0 || m_Opening) return true;
    if (NothingToPlayOn()) {
        Log::Warning("Audio: no audio device (no sound card or sound server); sound stays silent");
        return false;
    }
    queue.Clear();
    m_Queue = &queue;
    m_OpenFinished.store(false, std::memory_order_relaxed);
    m_Opening = true;
#ifdef __EMSCRIPTEN__
    // The page has no threads; opening its audio context is quick and asks the browser nothing.
    OpenPaused();
    m_OpenFinished.store(true, std::memory_order_release);
    return true;
#endif
    m_Opener = std::thread([this] {
        OpenPaused();
        // SDL keeps per-thread state (its error text) for every thread that calls it; only threads SDL made
        // itself free it on their own.
        SDL_TLSCleanup();
        m_OpenFinished.store(true, std::memory_order_release);
    });
    return true;
}

void SdlAudioDevice::OpenPaused() {
    m_OpenedDevice = 0;
    m_OpenedSubsystem = false;
    m_OpenError.clear();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_OpenError = std::string("no audio subsystem (") + SDL_GetError() + ")";
            return;
        }
        m_OpenedSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioSettings::SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioSettings::OUTPUT_CHANNELS;
    wanted.samples = AudioSettings::DEVICE_BUFFER_FRAMES;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = m_Queue;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants, so the callback always sees our format.
    // The device stays paused: it starts on the game thread, which from then on reaches the queue only under
    // the device lock.
    m_OpenedDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_OpenedDevice == 0) m_OpenError = std::string("no output device (") + SDL_GetError() + ")";
}

void SdlAudioDevice::Settle() const {
    if (!m_Opening || !m_OpenFinished.load(std::memory_order_acquire)) return;
    if (m_Opener.joinable()) m_Opener.join();
    m_Opening = false;
    m_OwnsAudioSubsystem = m_OpenedSubsystem;
    if (m_OpenedDevice == 0) {
        Log::Warning("Audio: " + m_OpenError + "; sound stays silent");
        if (m_OwnsAudioSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_OwnsAudioSubsystem = false;
        }
        return;
    }
    m_Device = m_OpenedDevice;
    SDL_PauseAudioDevice(m_Device, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio: playing on ") + (driver != nullptr ? driver : "an unnamed driver"));
}

void SdlAudioDevice::Close() {
    if (m_Opening) {
        m_Opener.join();  // the opening sets m_OpenFinished as its last act
        Settle();
    }
    if (m_Device != 0) {
        // Waits for a running callback to return.
        SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }
    if (m_OwnsAudioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_OwnsAudioSubsystem = false;
    }
}

void SdlAudioDevice::Lock() const { SDL_LockAudioDevice(m_Device); }

void SdlAudioDevice::Unlock() const { SDL_UnlockAudioDevice(m_Device); }

void SdlAudioDevice::Callback(void* userdata, unsigned char* stream, int length) {
    // SDL's audio thread, with the device lock held: it touches the queue and nothing else.
    auto* queue = static_cast<SampleQueue*>(userdata);
    // SDL gives the length in bytes: 2048 bytes of mono float are 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioSettings::OUTPUT_CHANNELS);
    queue->Pull(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine

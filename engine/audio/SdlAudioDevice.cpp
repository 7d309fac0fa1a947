/*
 * Connects a sample queue to SDL's default output: Open starts a callback on SDL's audio thread
 * that pulls from the queue, and Close stops it. The queue is only borrowed, so it must outlive
 * the open device.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/SampleQueue.h"
#include "engine/core/Log.h"

namespace engine {

bool SdlAudioDevice::Open(SampleQueue& queue) {
    if (m_Device != 0) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no audio subsystem (") + SDL_GetError() + "); sound stays silent");
            return false;
        }
        // Close shuts the subsystem down only if it was started here; one that was already running
        // is left alone.
        m_OwnsAudioSubsystem = true;
    }
    // No device is open yet, so no callback can be reading the queue and no lock is needed.
    queue.Clear();

    SDL_AudioSpec wanted{};
    wanted.freq = AudioSettings::SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioSettings::OUTPUT_CHANNELS;
    wanted.samples = AudioSettings::DEVICE_BUFFER_FRAMES;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = &queue;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants, so the callback always sees our format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        Log::Warning(std::string("Audio: no output device (") + SDL_GetError() + "); sound stays silent");
        // m_Device is still 0 here, so this only gives back the subsystem if Open started it.
        Close();
        return false;
    }
    m_Device = device;
    // SDL opens devices paused; the callback starts running only from here.
    SDL_PauseAudioDevice(m_Device, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio: playing on ") + (driver != nullptr ? driver : "an unnamed driver"));
    return true;
}

void SdlAudioDevice::Close() {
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

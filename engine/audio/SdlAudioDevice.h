#pragma once

#include <cstdint>

namespace engine {

class SampleQueue;

/// The SDL output device behind the mixer: opens the default device in the mixer's format and lets its
/// callback drain a SampleQueue, on SDL's audio thread. The queue is the only thing both threads touch; the
/// game thread reaches it under `Lock` / `Unlock` (the device lock). All of the audio layer's SDL calls are
/// in this class, as the render backend holds the renderer's.
class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() { Close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default output device (initialising SDL's audio subsystem if nobody has) and starts it
    /// pulling from `queue`. Returns false and logs when there is none.
    bool Open(SampleQueue& queue);
    /// Stops the device (waiting for a running callback to return) and releases the subsystem if it was ours.
    void Close();
    bool IsOpen() const { return m_Device != 0; }

    void Lock() const;
    void Unlock() const;

private:
    static void Callback(void* userdata, unsigned char* stream, int length);

    std::uint32_t m_Device = 0;
    bool m_OwnsAudioSubsystem = false;
};

/// Holds the device lock for a scope (nothing when the device is closed).
class AudioDeviceLock {
public:
    explicit AudioDeviceLock(const SdlAudioDevice& device) : m_Device(device.IsOpen() ? &device : nullptr) {
        if (m_Device) m_Device->Lock();
    }
    ~AudioDeviceLock() {
        if (m_Device) m_Device->Unlock();
    }
    AudioDeviceLock(const AudioDeviceLock&) = delete;
    AudioDeviceLock& operator=(const AudioDeviceLock&) = delete;

private:
    const SdlAudioDevice* m_Device;
};

}  // namespace engine

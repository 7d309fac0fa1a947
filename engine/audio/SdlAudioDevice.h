#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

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

    /// Starts opening the default output device (initialising SDL's audio subsystem if nobody has) on a
    /// thread of its own, since finding the device can take a tenth of a second, and returns at once: true
    /// while that goes on. The device starts pulling from `queue` at the game thread's first look at it once
    /// the opening has finished (IsOpen, Lock); until then the mixer runs without it. Returns false at once,
    /// with one line in the log, when the machine plainly has nothing to play on (no sound card, no sound
    /// server, no driver asked for), rather than letting the sound libraries probe and complain.
    bool Open(SampleQueue& queue);
    /// Stops the device (waiting for a running callback to return, and for an opening still under way) and
    /// releases the subsystem if it was ours.
    void Close();
    /// The device is playing. Game thread only.
    bool IsOpen() const {
        Settle();
        return m_Device != 0;
    }
    /// An opening started by Open has not finished yet.
    bool IsOpening() const { return m_Opening; }

    void Lock() const;
    void Unlock() const;

private:
    static void Callback(void* userdata, unsigned char* stream, int length);
    /// The opening thread's work: everything up to a device that exists, paused.
    void OpenPaused();
    /// On the game thread: takes the opening's outcome once it is there, starts the device and logs.
    void Settle() const;

    mutable std::uint32_t m_Device = 0;
    mutable bool m_OwnsAudioSubsystem = false;
    SampleQueue* m_Queue = nullptr;
    mutable std::thread m_Opener;
    mutable bool m_Opening = false;
    std::atomic<bool> m_OpenFinished{false};
    // Written by the opening thread before it sets m_OpenFinished.
    std::uint32_t m_OpenedDevice = 0;
    bool m_OpenedSubsystem = false;
    std::string m_OpenError;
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

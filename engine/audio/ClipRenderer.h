#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Renders clips that are made on demand, on a thread of its own and in the order given, so that the first
/// play of each finds its samples ready instead of the mixer making them on the spot. Stopping (or
/// destroying it) waits for the clip being rendered; the rest are rendered when first played.
class ClipRenderer {
public:
    ClipRenderer() = default;
    ~ClipRenderer() { Stop(); }
    ClipRenderer(const ClipRenderer&) = delete;
    ClipRenderer& operator=(const ClipRenderer&) = delete;

    /// Starts on `clips` (a running renderer is stopped first). Clips already rendered are skipped.
    void Start(std::vector<AudioClipPtr> clips);
    void Stop();
    bool IsRunning() const { return m_Thread.joinable(); }

private:
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
};

}  // namespace engine

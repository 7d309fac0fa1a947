#include "engine/audio/SampleQueue.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioSettings.h"

namespace engine {

SampleQueue::SampleQueue() : m_Ring(AudioSettings::DEVICE_RING_FRAMES, 0.0f) {}

void SampleQueue::Clear() {
    m_Read = 0;
    m_Fill = 0;
    m_Buffering = true;
    m_Underruns = 0;
    m_Last = 0.0f;
    m_FadeIn = 0;
}

int SampleQueue::Push(const float* samples, int frames) {
    const int capacity = static_cast<int>(m_Ring.size());
    frames = std::clamp(frames, 0, capacity - m_Fill);
    int write = (m_Read + m_Fill) % capacity;
    for (int copied = 0; copied < frames;) {
        const int run = std::min(frames - copied, capacity - write);
        std::memcpy(&m_Ring[static_cast<std::size_t>(write)], samples + copied, sizeof(float) * run);
        copied += run;
        write = (write + run) % capacity;
    }
    m_Fill += frames;
    // The game's clock runs a little faster than the device's over a long session; drop the oldest excess so
    // the latency stays near the cushion instead of creeping up to the ring's size.
    const int excess = m_Fill - 2 * AudioSettings::DEVICE_LATENCY_FRAMES;
    if (excess > 0) {
        m_Read = (m_Read + excess) % capacity;
        m_Fill -= excess;
    }
    return frames;
}

void SampleQueue::Pull(float* out, int frames) {
    if (frames <= 0) return;
    if (m_Buffering && m_Fill >= AudioSettings::DEVICE_LATENCY_FRAMES) {
        m_Buffering = false;
        if (m_Underruns > 0) m_FadeIn = FADE_FRAMES;  // back after a gap: fade in
    }
    int served = 0;
    if (!m_Buffering) {
        const int capacity = static_cast<int>(m_Ring.size());
        const int available = std::min(frames, m_Fill);
        while (served < available) {
            const int run = std::min(available - served, capacity - m_Read);
            std::memcpy(out + served, &m_Ring[static_cast<std::size_t>(m_Read)], sizeof(float) * run);
            served += run;
            m_Read = (m_Read + run) % capacity;
        }
        m_Fill -= served;
        for (int i = 0; i < served && m_FadeIn > 0; ++i, --m_FadeIn)
            out[i] *= static_cast<float>(FADE_FRAMES - m_FadeIn) / FADE_FRAMES;
        if (served < frames) {
            m_Buffering = true;
            m_FadeIn = 0;
            ++m_Underruns;
            // Ran dry: fade out over the last samples this pull had, so the sound does not stop dead.
            const int tail = std::min(served, FADE_FRAMES);
            for (int i = 0; i < tail; ++i) out[served - tail + i] *= static_cast<float>(tail - i) / (tail + 1);
        }
    }
    std::fill(out + served, out + frames, 0.0f);
    if (served == 0 && m_Last != 0.0f) {
        // Dry from the first sample on (the last pull ended exactly where the queue did): lead the last value
        // down to silence instead of dropping from it.
        const int ramp = std::min(frames, FADE_FRAMES);
        for (int i = 0; i < ramp; ++i) out[i] = m_Last * static_cast<float>(ramp - 1 - i) / ramp;
    }
    m_Last = out[frames - 1];
}

}  // namespace engine

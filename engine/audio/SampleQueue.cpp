#include "engine/audio/SampleQueue.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioSettings.h"

namespace engine {

SampleQueue::SampleQueue() : m_Ring(AudioSettings::DEVICE_RING_FRAMES, 0.0f) {}

void SampleQueue::Clear() {
    m_Read = 0;
    m_Fill = 0;
    m_Phase = 0.0;
    m_Smoothed[0] = m_Smoothed[1] = 0.0;
    m_Learned = 0.0;
    m_Rate = 1.0;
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
    return frames;
}

void SampleQueue::UpdateRate(int frames) {
    using namespace AudioSettings;
    const double seconds = static_cast<double>(frames) / SAMPLE_RATE;
    const double follow = std::min(1.0, seconds / DRIFT_SMOOTHING_SECONDS);
    m_Smoothed[0] += follow * (m_Fill - m_Smoothed[0]);
    m_Smoothed[1] += follow * (m_Smoothed[0] - m_Smoothed[1]);
    const double cushion = DEVICE_LATENCY_FRAMES, fill = m_Smoothed[1];
    double distance = 0.0;  // cushions outside the band, signed
    if (fill > DRIFT_BAND_HIGH * cushion) distance = (fill - DRIFT_BAND_HIGH * cushion) / cushion;
    else if (fill < DRIFT_BAND_LOW * cushion) distance = (fill - DRIFT_BAND_LOW * cushion) / cushion;
    const double limit = MAX_DRIFT_CORRECTION;
    m_Learned = std::clamp(m_Learned + DRIFT_LEARNING * distance * seconds, -limit, limit);
    m_Rate = 1.0 + std::clamp(m_Learned + DRIFT_GAIN * distance, -limit, limit);
}

void SampleQueue::Pull(float* out, int frames) {
    if (frames <= 0) return;
    if (m_Buffering && m_Fill >= AudioSettings::DEVICE_LATENCY_FRAMES) {
        m_Buffering = false;
        // A fresh start follows its own fill from here; what was learned of the clocks is kept.
        m_Smoothed[0] = m_Smoothed[1] = m_Fill;
        if (m_Underruns > 0) m_FadeIn = FADE_FRAMES;  // back after a gap: fade in
    }
    int served = 0;
    if (!m_Buffering) {
        // One rate per pull: the fill it follows moves slowly, so neighbouring pulls differ by a hair.
        UpdateRate(frames);
        const int capacity = static_cast<int>(m_Ring.size());
        // Each sample lies between two queued ones (the second unused while exactly on the first), so the
        // signal is read continuously across pushes, pulls and changes of rate.
        while (served < frames && (m_Fill >= 2 || (m_Fill == 1 && m_Phase == 0.0))) {
            const float a = m_Ring[static_cast<std::size_t>(m_Read)];
            float value = a;
            if (m_Phase != 0.0) {
                const float b = m_Ring[static_cast<std::size_t>((m_Read + 1) % capacity)];
                value = a + static_cast<float>(m_Phase) * (b - a);
            }
            out[served++] = value;
            m_Phase += m_Rate;
            const int whole = static_cast<int>(m_Phase);
            const int consumed = std::min(whole, m_Fill);
            m_Phase -= whole;
            m_Read = (m_Read + consumed) % capacity;
            m_Fill -= consumed;
        }
        for (int i = 0; i < served && m_FadeIn > 0; ++i, --m_FadeIn)
            out[i] *= static_cast<float>(FADE_FRAMES - m_FadeIn) / FADE_FRAMES;
        if (served < frames) {
            m_Buffering = true;
            m_FadeIn = 0;
            m_Phase = 0.0;
            ++m_Underruns;
            // Ran dry: fade out over the last samples this pull had, so the sound does not stop dead. With
            // fewer than a fade's worth of them, the fade goes on into the silence below.
            if (served >= FADE_FRAMES)
                for (int i = 0; i < FADE_FRAMES; ++i)
                    out[served - FADE_FRAMES + i] *= static_cast<float>(FADE_FRAMES - i) / (FADE_FRAMES + 1);
            else if (served > 0)
                m_Last = out[served - 1];
        }
    }
    std::fill(out + served, out + frames, 0.0f);
    if (served < FADE_FRAMES && m_Last != 0.0f && (m_Buffering || served == 0)) {
        // Dry early in the pull (or from its first sample, where the last pull ended exactly at the queue's
        // end): lead the last value down to silence instead of dropping from it.
        const int ramp = std::min(frames - served, FADE_FRAMES);
        for (int i = 0; i < ramp; ++i) out[served + i] = m_Last * static_cast<float>(ramp - 1 - i) / ramp;
    }
    m_Last = out[frames - 1];
}

}  // namespace engine

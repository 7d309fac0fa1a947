/*
 * Holds clips built from ready samples or from a render function that runs on the first read; both
 * end with the same rendered flag set.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSettings.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_Name(std::move(name)), m_Frames(static_cast<int>(samples.size())), m_Samples(std::move(samples)) {
    std::call_once(m_Once, [] {});
    m_Rendered.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int frames, std::function<std::vector<float>()> render)
    : m_Name(std::move(name)), m_Frames(frames < 0 ? 0 : frames), m_Render(std::move(render)) {}

std::span<const float> AudioClip::Samples() const {
    // Once the flag is set, readers skip call_once. If the render throws, the once flag stays
    // unspent and the next reader tries again.
    if (!m_Rendered.load(std::memory_order_acquire)) {
        std::call_once(m_Once, [this] {
            m_Samples = m_Render ? m_Render() : std::vector<float>{};
            // The mixer reads Frames() samples whatever the renderer gave.
            m_Samples.resize(static_cast<std::size_t>(m_Frames), 0.0f);
            // Lets go of whatever the function captured, as it has no further use.
            m_Render = nullptr;
            // Stored last with release, so a reader whose acquire load sees true also sees the
            // finished samples.
            m_Rendered.store(true, std::memory_order_release);
        });
    }
    return m_Samples;
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(m_Frames) / AudioSettings::SAMPLE_RATE);
}

AudioClipPtr MakeAudioClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

AudioClipPtr MakeLazyAudioClip(std::string name, int frames, std::function<std::vector<float>()> render) {
    return std::make_shared<const AudioClip>(std::move(name), frames, std::move(render));
}

}  // namespace engine

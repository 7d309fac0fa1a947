/*
 * Passes the name and samples by move into a shared, immutable clip, and derives its duration from
 * the sample count.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSettings.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_Name(std::move(name)), m_Samples(std::move(samples)) {}

float AudioClip::Length() const {
    // Divides in double: 24000 samples give 0.5 s, an empty clip 0.
    return static_cast<float>(static_cast<double>(m_Samples.size()) / AudioSettings::SAMPLE_RATE);
}

AudioClipPtr MakeAudioClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine

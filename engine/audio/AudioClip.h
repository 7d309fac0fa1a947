#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono float samples in [-1, 1] at `AudioSettings::SAMPLE_RATE`. Immutable once
/// built, so one clip can play on any number of voices at once.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& Name() const { return m_Name; }
    std::span<const float> Samples() const { return m_Samples; }
    /// Number of sample frames.
    int Frames() const { return static_cast<int>(m_Samples.size()); }
    /// Duration at pitch 1, in seconds.
    float Length() const;

private:
    std::string m_Name;
    std::vector<float> m_Samples;
};

/// Shared handle to a clip. Voices keep their clip alive while they play it, so a clip can be dropped by its
/// owner at any time without cutting or breaking a sound.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// Builds a shared clip (the usual way to make one).
AudioClipPtr MakeAudioClip(std::string name, std::vector<float> samples);

}  // namespace engine

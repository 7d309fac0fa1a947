#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono float samples in [-1, 1] at `AudioSettings::SAMPLE_RATE`. Immutable once
/// built, so one clip can play on any number of voices at once.
///
/// A clip may be made to be rendered on demand: its length is known at once (a silent, headless run needs
/// nothing more), and its samples are made the first time anything reads them, on whichever thread that is
/// (a ClipRenderer's, ahead of need, or the mixer's); a second reader waits for the first.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples);
    /// A clip rendered on demand: `render` must give exactly `frames` samples (it is padded or cut to that).
    AudioClip(std::string name, int frames, std::function<std::vector<float>()> render);

    const std::string& Name() const { return m_Name; }
    /// The samples (`Frames()` of them), rendered first if they have not been.
    std::span<const float> Samples() const;
    /// Number of sample frames.
    int Frames() const { return m_Frames; }
    /// Duration at pitch 1, in seconds.
    float Length() const;
    /// The samples exist (always, for a clip made from samples).
    bool IsRendered() const { return m_Rendered.load(std::memory_order_acquire); }

private:
    std::string m_Name;
    int m_Frames;
    mutable std::vector<float> m_Samples;
    mutable std::function<std::vector<float>()> m_Render;
    mutable std::once_flag m_Once;
    mutable std::atomic<bool> m_Rendered{false};
};

/// Shared handle to a clip. Voices keep their clip alive while they play it, so a clip can be dropped by its
/// owner at any time without cutting or breaking a sound.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// Builds a shared clip (the usual way to make one).
AudioClipPtr MakeAudioClip(std::string name, std::vector<float> samples);
/// Builds a shared clip rendered on demand (see AudioClip).
AudioClipPtr MakeLazyAudioClip(std::string name, int frames, std::function<std::vector<float>()> render);

}  // namespace engine

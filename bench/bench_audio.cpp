// Mixer cost per device-sized buffer and the start-up cost of synthesising the shipped sounds.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"


#include "bench/support/AllocationCounter.h"

namespace {

using namespace engine;

AudioClipPtr Tone(float frequency, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioSettings::SAMPLE_RATE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.1f * std::sin(6.2831853f * frequency * static_cast<float>(i) / AudioSettings::SAMPLE_RATE);
    }
    return MakeAudioClip("tone", std::move(samples));
}

/// 16 voices at odd pitches (so every read interpolates): 8 looping sources and 8 one-shots, the busiest a
/// frame of play gets. One 10 ms buffer (480 frames) per iteration.
void BM_Mix16VoicesOne10msBuffer(benchmark::State& state) {
    Mixer mixer;
    std::vector<AudioChannel> channels;
    channels.reserve(8);
    const AudioClipPtr loop = Tone(220.0f, 2.0f);
    const AudioClipPtr shot = Tone(660.0f, 10.0f);
    for (int i = 0; i < 8; ++i) {
        AudioChannel& channel = channels.emplace_back(mixer);
        channel.SetClip(loop);
        channel.SetLoop(true);
        channel.SetPitch(0.9f + 0.037f * i);
    }
    const auto start = [&] {
        for (AudioChannel& channel : channels) {
            channel.Stop();
            channel.Play();
            channel.PlayOneShot(shot, 0.5f);
        }
    };
    start();
    constexpr int frames = AudioSettings::SAMPLE_RATE / 100;
    std::vector<float> out(frames);
    long allocations = 0;
    int buffers = 0;
    for (auto _ : state) {
        const long before = benchsupport::AllocationCount();
        mixer.Mix(out.data(), frames);
        allocations += benchsupport::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
        if (++buffers == 800) {  // 8 s of sound (at most 1.34x pitch): start over before a one-shot ends
            buffers = 0;
            start();
        }
    }
    state.counters["voices"] = mixer.ActiveVoiceCount();
    state.counters["allocs_per_buffer"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_Mix16VoicesOne10msBuffer);

/// A headless frame: sources started and ended, the mixer advanced by 1/60 s without mixing.
void BM_HeadlessFrameWithOneShots(benchmark::State& state) {
    Mixer mixer;
    std::vector<AudioChannel> channels;
    channels.reserve(20);
    for (int i = 0; i < 20; ++i) {
        channels.emplace_back(mixer);
    }
    const AudioClipPtr shot = Tone(440.0f, 0.2f);
    std::size_t next = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = benchsupport::AllocationCount();
        channels[next].PlayOneShot(shot);
        next = (next + 1) % channels.size();
        mixer.Advance(1.0 / 60.0);
        allocations += benchsupport::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrameWithOneShots);

/// Start-up: reading, checking and synthesising content/sounds.json (every sound and the theme).
void BM_BuildShippedSounds(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> problems;
        SoundLibrary library =
            SoundLibrary::Load(RINGSHOT_SOURCE_DIR "/content/sounds.json", "content/sounds.json", problems);
        benchmark::DoNotOptimize(library);
        if (!problems.empty()) {
            state.SkipWithError(problems.front().c_str());
        }
    }
}
BENCHMARK(BM_BuildShippedSounds)->Unit(benchmark::kMillisecond);

}  // namespace

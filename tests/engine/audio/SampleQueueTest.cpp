#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/SampleQueue.h"

namespace engine {
namespace {

constexpr int kCushion = AudioSettings::DEVICE_LATENCY_FRAMES;

std::vector<float> Counting(int from, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    std::iota(samples.begin(), samples.end(), static_cast<float>(from));
    return samples;
}

// The device side of the mixer: what the callback plays after the game pushed its frames.
TEST(SampleQueueTest, HoldsBackACushionPlaysInOrderAndRebuffersWhenDry) {
    SampleQueue queue;
    std::vector<float> out(512, -1.0f);

    queue.Push(Counting(0, kCushion - 1).data(), kCushion - 1);
    queue.Pull(out.data(), 512);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(queue.Underruns(), 0);  // not started yet: waiting is not running dry

    queue.Push(Counting(kCushion - 1, 1).data(), 1);
    queue.Pull(out.data(), 512);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[511], 511.0f);

    // Drain it and ask for more: the rest is silence (after a short fade of the last samples), and it waits
    // for a whole cushion again.
    std::vector<float> rest(static_cast<std::size_t>(kCushion), -1.0f);
    queue.Pull(rest.data(), kCushion);
    const auto lastServed = static_cast<std::size_t>(kCushion - 513);
    EXPECT_EQ(rest[lastServed - SampleQueue::FADE_FRAMES], static_cast<float>(kCushion - 1 - SampleQueue::FADE_FRAMES));
    EXPECT_LT(rest[lastServed], static_cast<float>(kCushion - 1) / SampleQueue::FADE_FRAMES);
    EXPECT_EQ(rest.back(), 0.0f);
    EXPECT_EQ(queue.Underruns(), 1);
    queue.Push(Counting(0, 100).data(), 100);
    queue.Pull(out.data(), 50);
    EXPECT_EQ(out[49], 0.0f);
}

/// The largest jump between neighbouring samples of what the device played.
float LargestStep(const std::vector<float>& played) {
    float step = 0.0f;
    for (std::size_t i = 1; i < played.size(); ++i) step = std::max(step, std::abs(played[i] - played[i - 1]));
    return step;
}

TEST(SampleQueueTest, AGapFadesOutAndInInsteadOfTicking) {
    // A steady tone at 0.5 (the worst case for a click: a gap cuts it from full level to nothing), played
    // through a game that falls behind: once mid-buffer, once exactly at a buffer's end.
    const float level = 0.5f;
    const std::vector<float> tone(static_cast<std::size_t>(kCushion), level);
    for (int dryAt : {300, 512}) {
        SCOPED_TRACE(dryAt == 512 ? "dry at a buffer's end" : "dry mid-buffer");
        SampleQueue queue;
        std::vector<float> played, buffer(512);
        queue.Push(tone.data(), kCushion);
        auto pull = [&](int frames) {
            buffer.assign(static_cast<std::size_t>(frames), -1.0f);
            queue.Pull(buffer.data(), frames);
            played.insert(played.end(), buffer.begin(), buffer.end());
        };
        // Play all but `dryAt` samples of the tone, then pull past its end twice (the game is late).
        for (int left = kCushion - dryAt; left > 0; left -= std::min(left, 512)) pull(std::min(left, 512));
        pull(512);
        pull(512);
        EXPECT_EQ(queue.Underruns(), 1);
        EXPECT_EQ(played.back(), 0.0f) << "silence in the gap";
        // The game catches up: the tone comes back.
        queue.Push(tone.data(), kCushion);
        pull(512);
        pull(512);
        EXPECT_FLOAT_EQ(played.back(), level);
        // No step anywhere is more than a fade's slope (a cut would jump by the whole level).
        EXPECT_LE(LargestStep(played), 1.5f * level / SampleQueue::FADE_FRAMES);
    }
}

TEST(SampleQueueTest, AGameRunningAheadKeepsTheLatencyBounded) {
    SampleQueue queue;
    for (int i = 0; i < 10; ++i) {
        queue.Push(Counting(i * 1000, 1000).data(), 1000);
    }
    EXPECT_EQ(queue.Queued(), 2 * kCushion);
    float first = -1.0f;
    queue.Pull(&first, 1);
    EXPECT_EQ(first, static_cast<float>(10000 - 2 * kCushion));  // the newest samples are kept
}

}  // namespace
}  // namespace engine

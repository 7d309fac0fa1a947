#include <gtest/gtest.h>

#include <algorithm>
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

    // Drain it and ask for more: the rest is silence, and it waits for a whole cushion again.
    std::vector<float> rest(static_cast<std::size_t>(kCushion), -1.0f);
    queue.Pull(rest.data(), kCushion);
    EXPECT_EQ(rest[static_cast<std::size_t>(kCushion - 513)], static_cast<float>(kCushion - 1));
    EXPECT_EQ(rest.back(), 0.0f);
    EXPECT_EQ(queue.Underruns(), 1);
    queue.Push(Counting(0, 100).data(), 100);
    queue.Pull(out.data(), 50);
    EXPECT_EQ(out[49], 0.0f);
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

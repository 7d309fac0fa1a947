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

// The game mixes 800 frames every 1/60 s by its own clock; the device plays 512-frame buffers by its clock,
// which runs 3 % slow, 3 % fast or on time. Nothing is dropped or repeated at a buffer boundary: the queue is read a
// little faster or slower, so no played step is larger than the tone's own steps (times the small rate
// change), the device never runs dry and the latency settles.
TEST(SampleQueueTest, ADeviceClockThatDriftsIsFollowedWithoutAJumpAtAnyBoundary) {
    constexpr double kRate = AudioSettings::SAMPLE_RATE;
    constexpr double kPi = 3.14159265358979323846;
    for (double deviceSpeed : {0.97, 1.03, 1.0}) {
        SCOPED_TRACE(deviceSpeed);
        SampleQueue queue;
        std::vector<float> chunk(800), buffer(512), played;
        long long pushed = 0;
        float ownStep = 0.0f, previous = 0.0f;
        auto tone = [&](long long i) {
            const double t = static_cast<double>(i) / kRate;
            return static_cast<float>(0.45 * std::sin(2 * kPi * 440 * t) + 0.45 * std::sin(2 * kPi * 110 * t));
        };
        const double seconds = 38.0;
        double nextGame = 0.0, nextDevice = 0.0;
        const double gameFrame = 1.0 / 60.0, deviceBuffer = 512.0 / (kRate * deviceSpeed);
        while (nextGame < seconds || nextDevice < seconds) {
            if (nextGame <= nextDevice) {
                for (float& sample : chunk) {
                    sample = tone(pushed++);
                    ownStep = std::max(ownStep, std::abs(sample - previous));
                    previous = sample;
                }
                ASSERT_EQ(queue.Push(chunk.data(), 800), 800) << "the queue overflowed";
                nextGame += gameFrame;
            } else {
                queue.Pull(buffer.data(), 512);
                played.insert(played.end(), buffer.begin(), buffer.end());
                nextDevice += deviceBuffer;
            }
        }
        // From the first played sample of the tone on.
        const auto start = std::find_if(played.begin(), played.end(), [](float s) { return s != 0.0f; });
        const std::vector<float> heard(start, played.end());
        EXPECT_LE(LargestStep(heard), (1.0f + AudioSettings::MAX_DRIFT_CORRECTION) * ownStep);
        EXPECT_EQ(queue.Underruns(), 0);
        EXPECT_NEAR(queue.ReadRate(), 1.0 / deviceSpeed, 0.003) << "settled on the device's clock";
        EXPECT_LT(queue.Queued(), 3 * kCushion) << "the latency stays bounded";
        // Every mixed sample was played once: what is left is what is still queued.
        const double consumed = static_cast<double>(pushed - queue.Queued());
        EXPECT_NEAR(consumed, static_cast<double>(heard.size()) * queue.ReadRate(), 0.01 * heard.size());
    }
}

// Right after a start the queue plays exactly what was pushed: no resampling inside the band.
TEST(SampleQueueTest, InsideTheBandEverySampleIsPlayedAsItWasMixed) {
    SampleQueue queue;
    queue.Push(Counting(0, 3 * kCushion / 2).data(), 3 * kCushion / 2);
    std::vector<float> out(1000);
    queue.Pull(out.data(), 1000);
    EXPECT_EQ(queue.ReadRate(), 1.0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], static_cast<float>(i));
}

}  // namespace
}  // namespace engine

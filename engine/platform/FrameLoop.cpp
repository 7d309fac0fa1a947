#include "engine/platform/FrameLoop.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/platform/Application.h"
#include "engine/platform/FixedStepPacer.h"
#endif

namespace engine {

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The most recent frames' working times, in a ring, so a long run keeps a bounded history.
struct FrameTimes {
    static constexpr int kCapacity = 3600;
    std::array<float, kCapacity> ms{};
    int count = 0;
    int next = 0;
    long long firstEndNs = 0;  // the steady clock when the first frame ended

    void Add(double value) {
        ms[next] = static_cast<float>(value);
        next = (next + 1) % kCapacity;
        count = std::min(count + 1, kCapacity);
    }
};

FrameTimes& Times() {
    static FrameTimes times;
    return times;
}

bool TimedFrame(const FrameLoop::Frame& frame) {
    const double start = NowMs();
    const bool more = frame();
    // The call that only says the run is over is no frame.
    if (more) {
        FrameTimes& times = Times();
        if (times.count == 0)
            times.firstEndNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
        times.Add(NowMs() - start);
    }
    return more;
}

#ifdef __EMSCRIPTEN__
struct BrowserLoop {
    FixedStepPacer pacer;
    FrameLoop::Frame frame;
    FrameLoop::Finish finish;
};

BrowserLoop* s_Running = nullptr;

// Runs one frame; false once the run is over (the loop is then gone and the process exits).
bool BrowserFrame(BrowserLoop* loop) {
    if (TimedFrame(loop->frame)) return true;
    emscripten_cancel_main_loop();
    s_Running = nullptr;
    const int status = loop->finish();
    delete loop;
    emscripten_force_exit(status);
    return false;
}

// The animation frame comes at the screen's rate; the game steps at its own.
void AnimationFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    for (int steps = loop->pacer.StepsAt(emscripten_get_now() / 1000.0); steps > 0; --steps)
        if (!BrowserFrame(loop)) return;
}
#endif

}  // namespace

int FrameLoop::Run(float fixedStep, Frame frame, Finish finish, Pace pace) {
#ifdef __EMSCRIPTEN__
    auto* loop = new BrowserLoop{FixedStepPacer(fixedStep), std::move(frame), std::move(finish)};
    s_Running = loop;
    // 0: the browser's animation frame; false: return to the page now rather than unwinding the caller.
    (void)pace;  // the browser spaces the animation frames itself
    emscripten_set_main_loop_arg(AnimationFrame, loop, 0, false);
    return 0;
#else
    (void)fixedStep;
    while (TimedFrame(frame))
        if (pace) pace();
    if (const char* wanted = std::getenv("RINGSHOT_FRAME_TIMES"); wanted && *wanted) {
        const Timing t = Timings();
        // The first frame's end on the steady clock (CLOCK_MONOTONIC) lets whoever started the process tell
        // how long it took to get its first frame out (bench/first_frame.py).
        std::fprintf(stderr, "{\"frames\":%d,\"mean_ms\":%.3f,\"p95_ms\":%.3f,\"max_ms\":%.3f,\"first_frame_end_ns\":%lld}\n",
                     t.frames, t.meanMs, t.p95Ms, t.maxMs, Times().firstEndNs);
    }
    return finish();
#endif
}

bool FrameLoop::PacesFrames() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

FrameLoop::Timing FrameLoop::Timings() {
    const FrameTimes& t = Times();
    Timing out;
    out.frames = t.count;
    if (t.count == 0) return out;
    std::vector<float> sorted(t.ms.begin(), t.ms.begin() + t.count);
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (float v : sorted) sum += v;
    out.meanMs = sum / t.count;
    out.p95Ms = sorted[static_cast<size_t>((t.count - 1) * 0.95)];
    out.maxMs = sorted.back();
    return out;
}

void FrameLoop::ResetTimings() { Times() = FrameTimes{}; }

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" {
/// The page is being hidden: a hidden page gets no animation frames, so the page asks for frames now, in
/// which the game hears that it was left (and saves) rather than when it is shown again. A frame that hears
/// the pause may queue the loss of focus that goes with it, so frames run while anything is queued.
EMSCRIPTEN_KEEPALIVE void ringshot_frame_now() {
    constexpr int kMostFrames = 3;
    for (int i = 0; i < kMostFrames && engine::s_Running; ++i) {
        if (!engine::BrowserFrame(engine::s_Running) || !engine::Application::HasQueuedEvents()) break;
    }
}
}
#endif

#include "app/PageHooks.h"

#include <string>
#include <utility>

#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace app {

namespace {

PageHooks::SummarySource& Source() {
    static PageHooks::SummarySource source;
    return source;
}

}  // namespace

void PageHooks::SetSummary(SummarySource source) { Source() = std::move(source); }

nlohmann::ordered_json PageHooks::Summary() {
    return Source() ? Source()() : nlohmann::ordered_json::object();
}

}  // namespace app

#ifdef __EMSCRIPTEN__
namespace {
std::string& Reply() {
    static std::string reply;
    return reply;
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ringshot_summary() {
    Reply() = app::PageHooks::Summary().dump();
    return Reply().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ringshot_frame_times() {
    const engine::FrameLoop::Timing t = engine::FrameLoop::Timings();
    nlohmann::ordered_json out;
    out["frames"] = t.frames;
    out["mean_ms"] = t.meanMs;
    out["p95_ms"] = t.p95Ms;
    out["max_ms"] = t.maxMs;
    Reply() = out.dump();
    return Reply().c_str();
}
}
#endif

/*
 * Answers questions about the running game as JSON, from one record of the attached run. The run
 * hands over its assembly and a summary callback; each query looks at that record afresh and gives
 * an empty or negative answer when nothing is attached. Positions leave in window coordinates,
 * converted from the design area by the window pump's letterbox. In a browser build the exported C
 * functions turn these answers, and the frame timings, into text held in one shared buffer.
 */
#include "app/PageHooks.h"

#include <string>
#include <utility>
#include <vector>

#include "app/IAutoPlayView.h"
#include "app/SceneAssembly.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/WindowPump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace app {

namespace {

struct Attached {
    const SceneAssembly* assembly = nullptr;
    PageHooks::SummarySource summary;
};

// Built on the first call, so it does not depend on the order in which static objects are made.
Attached& Current() {
    static Attached attached;
    return attached;
}

}  // namespace

// Both fields change together; nullptr for the callback leaves it empty and drops whatever the old
// one captured.
void PageHooks::Attach(const SceneAssembly* assembly, SummarySource summary) {
    Current() = {assembly, std::move(summary)};
}

// Calling an empty std::function throws, hence the test; the fallback is an object so that it
// prints as {} and not as null.
nlohmann::ordered_json PageHooks::Summary() {
    return Current().summary ? Current().summary() : nlohmann::ordered_json::object();
}

nlohmann::ordered_json PageHooks::Controls() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const SceneAssembly* assembly = Current().assembly;
    engine::Scene* scene = engine::Scene::Current();
    if (!assembly || !scene || !assembly->world().view) return out;
    std::vector<AutoPlayControl> controls;
    assembly->world().view->Controls(controls);
    // Pointer positions reach the game through the pump's letterbox; the same one maps them back.
    const engine::Letterbox& letterbox = scene->System<engine::WindowPump>().letterbox();
    for (const auto& control : controls) {
        if (!control.rect) continue;
        const engine::Vector2 at = letterbox.DesignToWindow(engine::Canvas::DesignCenterOf(*control.rect));
        out.push_back({{"name", control.name}, {"x", at.x}, {"y", at.y}, {"settled", control.settled}});
    }
    // Links in the texts shown, at the middle of their first line.
    std::vector<engine::Text*> texts;
    scene->FindObjectsOfType(texts);
    std::vector<engine::Rect> rects;
    for (engine::Text* text : texts) {
        const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(text->transform());
        // A text outside any root canvas has no design position, so the null canvas ends the loop
        // before its first step.
        for (int i = 0; canvas && i < static_cast<int>(text->links().size()); ++i) {
            text->GetLinkRects(i, rects);
            if (rects.empty()) continue;
            const engine::Rect& r = rects.front();
            // The middle is taken in the text's own space before the transform: x 10 with width 40
            // gives 30.
            const engine::Vector3 world = text->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
            const engine::Vector2 at = letterbox.DesignToWindow(canvas->WorldToDesign(world));
            out.push_back({{"name", "link"}, {"href", text->links()[static_cast<size_t>(i)].id}, {"x", at.x},
                           {"y", at.y}, {"settled", true}});
        }
    }
    return out;
}

nlohmann::ordered_json PageHooks::Aim(float afterSeconds) {
    const SceneAssembly* assembly = Current().assembly;
    if (!assembly || !assembly->world().view) return {{"ready", false}, {"hits", false}};
    const IAutoPlayView& view = *assembly->world().view;
    const auto bubble = view.NextBubble();
    const auto piece = view.NextPiece(afterSeconds);
    const bool colourFits = bubble.kind == AutoPlayBubbleKind::Rainbow || piece.color == bubble.color;
    // Piece and orbit are both looked up at afterSeconds, the moment of the throw, while the
    // bubble is the next one as it stands. A bomb gives hits false even when ready, and a rainbow
    // skips only the colour test.
    const bool hits = bubble.ready && bubble.kind != AutoPlayBubbleKind::Bomb && piece.exists && !piece.blocked &&
                      !piece.nearEdge && colourFits && !view.OrbitAhead(afterSeconds).spikeInPath;
    return {{"ready", bubble.ready}, {"hits", hits}};
}

}  // namespace app

#ifdef __EMSCRIPTEN__
namespace {
const char* Reply(const nlohmann::ordered_json& value) {
    // Static so that the returned pointer outlives the call; a reply to any of the exported
    // functions overwrites it, so the caller copies the text first.
    static std::string reply;
    reply = value.dump();
    return reply.c_str();
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ringshot_summary() { return Reply(app::PageHooks::Summary()); }

EMSCRIPTEN_KEEPALIVE const char* ringshot_controls() { return Reply(app::PageHooks::Controls()); }

EMSCRIPTEN_KEEPALIVE const char* ringshot_aim(float afterSeconds) { return Reply(app::PageHooks::Aim(afterSeconds)); }

EMSCRIPTEN_KEEPALIVE const char* ringshot_frame_times() {
    const engine::FrameLoop::Timing t = engine::FrameLoop::Timings();
    return Reply({{"frames", t.frames}, {"mean_ms", t.meanMs}, {"p95_ms", t.p95Ms}, {"max_ms", t.maxMs}});
}
}
#endif

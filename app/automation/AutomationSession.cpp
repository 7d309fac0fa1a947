#include "app/automation/AutomationSession.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/InputNames.h"
#include "app/ProgramRun.h"
#include "app/replay/GameState.h"
#include "engine/core/DesignSpace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/facade/FrameworkScene.h"
#include "framework/core/Game.h"
#include "framework/save/BaseScore.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"
#include "game/model/ScoreIds.h"

namespace app::automation {

namespace {

using Json = nlohmann::ordered_json;

/// A refused command: says why and changes nothing.
Json Refused(std::string why) {
    Json j;
    j["ok"] = false;
    j["error"] = std::move(why);
    return j;
}

Json Ok() {
    Json j;
    j["ok"] = true;
    return j;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseCoordinate(const std::string& text, float& out) {
    // strtof, not from_chars: the browser build's standard library reads no floats with from_chars.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// The largest `step` asked for at once: about a day of play, so a typo cannot hang a tester for ever.
constexpr long kMaxStep = 60L * 60 * 60 * 24;

/// Reads standard input on a thread of its own, so that a windowed game keeps running while no command
/// comes. Lines wait in order; the end of the input is a line of its own (nullopt).
class LineReader {
public:
    explicit LineReader(std::istream& in) {
        // The thread holds the lines' state itself: it may still be reading when the reader is gone.
        m_Thread = std::thread([state = m_State, &in] {
            for (std::string line; std::getline(in, line);) Push(*state, std::move(line));
            Push(*state, std::nullopt);
        });
        // Blocked in a read when the run ends; the process ends it.
        m_Thread.detach();
    }
    /// The next line (nullopt: the input ended); waits for it when `wait`, else returns at once with
    /// `none` set when no line has come.
    std::optional<std::string> Next(bool wait, bool& none) {
        std::unique_lock<std::mutex> lock(m_State->mutex);
        if (wait) m_State->ready.wait(lock, [this] { return !m_State->lines.empty(); });
        none = m_State->lines.empty();
        if (none) return std::nullopt;
        auto line = std::move(m_State->lines.front());
        m_State->lines.pop_front();
        return line;
    }

private:
    // Shared with the detached thread, which may outlive the reader.
    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::optional<std::string>> lines;
    };
    static void Push(State& state, std::optional<std::string> line) {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.lines.push_back(std::move(line));
        state.ready.notify_one();
    }
    std::shared_ptr<State> m_State = std::make_shared<State>();
    std::thread m_Thread;
};

}  // namespace

AutomationSession::AutomationSession(ProgramRun& run, std::istream& in, std::ostream& out)
    : m_Run(run), m_In(in), m_Out(out) {}

void AutomationSession::Run() {
    LineReader reader(m_In);
    const bool headless = m_Run.options().headless;
    while (!m_Quit && !m_Run.QuitRequested()) {
        bool none = false;
        std::optional<std::string> line = reader.Next(headless, none);
        if (none) {
            m_Run.Frame();  // a window keeps playing while the tool thinks
            m_Run.Pace();
            continue;
        }
        if (!line) break;
        if (Words(*line).empty()) continue;
        m_Out << Answer(*line).dump() << std::endl;
    }
}

Json AutomationSession::Answer(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) return Refused("empty command");
    const std::string& command = w[0];
    auto arguments = [&w](size_t n) { return w.size() == n + 1; };

    if (command == "tap") {
        float x = 0, y = 0;
        if (!arguments(2) || !ParseCoordinate(w[1], x) || !ParseCoordinate(w[2], y))
            return Refused("tap needs X Y, two numbers in design pixels");
        if (x < 0 || y < 0 || x > engine::DesignSpace::kWidth || y > engine::DesignSpace::kHeight)
            return Refused("tap " + w[1] + " " + w[2] + " is outside the 1080 x 1920 design area");
        engine::Input::QueueTap({x, y});
        return Ok();
    }
    if (command == "key") {
        if (!arguments(1)) return Refused("key needs one NAME");
        const auto key = KeyNamed(w[1]);
        if (!key) return Refused("unknown key '" + w[1] + "'");
        engine::Input::QueueKeyDown(*key);
        engine::Input::QueueKeyUp(*key);
        return Ok();
    }
    if (command == "step") {
        long n = -1;
        if (arguments(1)) {
            auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), n);
            if (r.ec != std::errc() || r.ptr != w[1].data() + w[1].size()) n = -1;
        }
        if (n < 0 || n > kMaxStep) return Refused("step needs a whole number of frames from 0 to " + std::to_string(kMaxStep));
        for (long i = 0; i < n && !m_Run.QuitRequested(); ++i) {
            m_Run.Frame();
            m_Run.Pace();
        }
        Json j = Ok();
        j["frame"] = m_Run.frames();
        return j;
    }
    if (command == "find") {
        if (!arguments(1)) return Refused("find needs one object NAME");
        engine::GameObject* object = m_Run.scene().Find(w[1]);
        if (!object || !object->rectTransform()) return Refused("no active UI object named '" + w[1] + "'");
        const engine::Vector2 at = engine::Canvas::DesignCenterOf(*object->rectTransform());
        // Whether a tap there gets to it, or something over it (a window) takes the tap first.
        bool reachable = false;
        if (auto* events = m_Run.scene().FindSystem<engine::EventSystem>())
            if (engine::Graphic* top = events->RaycastTop(at))
                for (engine::Transform* t = &top->gameObject().transform(); t; t = t->parent())
                    if (t == &object->transform()) reachable = true;
        Json j = Ok();
        j["name"] = w[1];
        j["x"] = std::round(at.x * 10.0f) / 10.0f;
        j["y"] = std::round(at.y * 10.0f) / 10.0f;
        j["reachable"] = reachable;
        // What it says, when it is a label or holds one (a button's caption).
        if (const engine::Text* text = object->GetComponentInChildren<engine::Text>()) j["text"] = text->text();
        return j;
    }
    if (command == "marker") {
        if (!arguments(0)) return Refused("marker takes nothing");
        Json j = Ok();
        j["marker"] = TarvelFramework::TestAutomatization::AirtestData::ReadMarker(m_Run.scene());
        return j;
    }
    if (command == "state") {
        if (!arguments(0)) return Refused("state takes nothing");
        const auto figures = TarvelFramework::FrameworkScene::ReadFigures();
        Json j = Ok();
        j["frame"] = m_Run.frames();
        j["state"] = figures.state;
        const std::string popup = replay::FrontPopupId();
        j["popup"] = popup.empty() ? Json() : Json(popup);
        j["level"] = figures.level;
        j["highest_level"] = figures.highestLevel;
        j["lives"] = replay::CurrentLives();
        j["score"] = TarvelFramework::Game::GetScoreElement(ScoreIds::SCORE).m_Score;
        return j;
    }
    if (command == "summary") {
        if (!arguments(0)) return Refused("summary takes nothing");
        Json j = Ok();
        j["frames"] = m_Run.frames();
        m_Run.assembly().AddFigures(m_Run.scene(), j);
        return j;
    }
    if (command == "screenshot") {
        if (!arguments(1)) return Refused("screenshot needs one FILE (no spaces)");
        return Screenshot(w[1]);
    }
    if (command == "quit") {
        if (!arguments(0)) return Refused("quit takes nothing");
        m_Quit = true;
        Json j = Ok();
        j["frame"] = m_Run.frames();
        return j;
    }
    return Refused("unknown command '" + command + "'; known: tap, key, step, find, marker, state, summary, screenshot, quit");
}

Json AutomationSession::Screenshot(const std::string& path) {
    auto& render = m_Run.scene().System<engine::RenderSystem>();
    if (!render.backend()) {
        const Options& o = m_Run.options();
        const bool sized = o.windowWidth > 0 && o.windowHeight > 0;
        auto backend = engine::SdlRenderBackend::CreateOffscreen(sized ? o.windowWidth : engine::DesignSpace::kDefaultWindowWidth,
                                                                sized ? o.windowHeight : engine::DesignSpace::kDefaultWindowHeight);
        if (!backend) return Refused("no renderer for a screenshot");
        render.AttachBackend(std::move(backend));
        // Headless frames stay undrawn; only screenshots draw.
        render.SetDrawOnlyForScreenshots(true);
    }
    engine::Image image;
    if (!render.RenderToImage(image)) return Refused("the frame could not be drawn");
    if (!image.SavePng(path)) return Refused("could not write " + path);
    Json j = Ok();
    j["file"] = path;
    j["width"] = image.width();
    j["height"] = image.height();
    return j;
}

}  // namespace app::automation

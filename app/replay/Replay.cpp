/*
 * Plays a recorded run again and compares the game's state with the recorded one. PlayBack parses
 * the file into a Recording, writes its save into a temporary data folder, builds Options from the
 * start line and drives a ProgramRun frame by frame. A Replayer attached to the run as its
 * observer queues the recorded input before a frame and compares the state after it. The loop ends
 * early at the first difference, at an input entry that cannot be understood or when the run asks
 * to quit. Replay wraps this for the command line and turns the result into an exit status.
 */
#include "app/replay/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AppSettings.h"
#include "app/ContentRoot.h"
#include "app/InputNames.h"
#include "app/ProgramRun.h"
#include "app/replay/GameState.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "framework/save/SaveManager.h"

namespace app::replay {

namespace {

using Json = nlohmann::json;

// The state recorded after one frame. With an empty `state` the hash alone decides whether the
// replay agrees.
struct Checkpoint {
    std::string hash;
    GameState state;
};

// The parsed file. The maps are keyed by frame, so a frame without input, without a step of its
// own or without a checkpoint simply has no entry.
struct Recording {
    uint64_t seed = 0;
    std::string content;
    float step = 0;
    Json options;
    bool hasSave = false;
    std::string save;
    std::map<int, Json> input;
    std::map<int, float> steps;
    std::map<int, Checkpoint> checkpoints;
    // Stays at -1 until an end line is read; Read uses this to recognise a recording that was cut
    // short.
    int frames = -1;
};

// Turns pairs of hex digits into bytes: "4a0a" becomes the two bytes 0x4a and 0x0a. An odd length
// is refused. Empty text succeeds with an empty result, so an empty save still counts as a save.
bool FromHex(const std::string& hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = hex.substr(i, 2);
        const long v = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character it cannot use, so for "3g" `end` points at the g
        // instead of the terminator.
        if (*end) return false;
        out += static_cast<char>(v);
    }
    return true;
}

/// Reads a recording; empty `problem` on success.
Recording Read(const std::string& path, std::string& problem) {
    Recording r;
    std::ifstream in(path);
    if (!in) {
        problem = "cannot read " + path;
        return r;
    }
    std::string line;
    int number = 0;
    // Captures `number` by reference, so the message names the line being read when it is called.
    auto bad = [&](const std::string& what) { problem = path + ":" + std::to_string(number) + ": " + what; };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off a syntax error yields a discarded value, which is not an
        // object either. The one test below therefore refuses broken JSON and valid non-objects
        // such as [1] alike.
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_object()) {
            bad("not a JSON object");
            return r;
        }
        try {
            if (number == 1) {
                if (j.value("ringshot_replay", 0) != 1) {
                    bad("not a recording of this program (no \"ringshot_replay\":1)");
                    return r;
                }
                // at() throws when the key is missing, so seed and step are required, while
                // content and options fall back to empty values.
                r.seed = j.at("seed").get<uint64_t>();
                r.content = j.value("content", "");
                r.step = j.at("step").get<float>();
                r.options = j.value("options", Json::object());
                // A save given as hex is preferred over one given as text. When neither is there,
                // or "save" is null, hasSave stays false and the replay starts without a save
                // file.
                if (j.contains("save_hex")) {
                    r.hasSave = FromHex(j["save_hex"].get<std::string>(), r.save);
                    if (!r.hasSave) {
                        bad("save_hex is not hexadecimal");
                        return r;
                    }
                } else if (j.contains("save") && j["save"].is_string()) {
                    r.hasSave = true;
                    r.save = j["save"].get<std::string>();
                }
                continue;
            }
            // The end line carries no "f", so it has to be handled before the at("f") below, which
            // would throw.
            if (j.contains("end")) {
                r.frames = j["end"].get<int>();
                continue;
            }
            const int f = j.at("f").get<int>();
            if (f < 0) {
                bad("a negative frame");
                return r;
            }
            // Input, step and state of a frame may share a line or stand on separate ones, so each
            // key is looked for on its own. A later line with the same key and frame replaces the
            // earlier one.
            if (j.contains("in")) r.input[f] = j["in"];
            if (j.contains("dt")) r.steps[f] = j["dt"].get<float>();
            if (j.contains("hash")) r.checkpoints[f] = {j["hash"].get<std::string>(), FromJson(j.value("state", Json::object()))};
        } catch (const Json::exception& e) {
            bad(std::string("unexpected value: ") + e.what());
            return r;
        }
    }
    // Without an end line `frames` would still be -1, and the loop in PlayBack would not play a
    // single frame.
    if (number == 0) problem = path + " is empty";
    else if (r.frames < 0) problem = path + " has no end line: the recorded run did not finish";
    return r;
}

/// Feeds the recorded input into each frame and compares the state at each recorded checkpoint.
class Replayer : public FrameObserver {
public:
    // Both arguments are kept by reference and must outlive the replayer.
    Replayer(const Recording& recording, const SceneAssembly& assembly) : m_Recording(recording), m_Assembly(assembly) {}

    void BeforeFrame(int frame, float& step) override {
        auto s = m_Recording.steps.find(frame);
        // The step is set on every call: frames without an entry of their own take the fixed step
        // from the start line.
        step = s != m_Recording.steps.end() ? s->second : m_Recording.step;
        auto it = m_Recording.input.find(frame);
        if (it == m_Recording.input.end()) return;
        for (const Json& e : it->second) Queue(e);
    }

    void AfterFrame(engine::Scene& scene, int frame) override {
        auto it = m_Recording.checkpoints.find(frame);
        // Once a difference is found nothing more is compared, so the report describes the
        // earliest checkpoint that differs.
        if (it == m_Recording.checkpoints.end() || m_Different >= 0) return;
        ++m_Compared;
        const GameState now = ReadGameState(scene, m_Assembly);
        // The recorded fields are compared as well as the hash, so a hand-edited state is not passed over.
        if (HashOf(now) == it->second.hash && (it->second.state.empty() || now == it->second.state)) return;
        m_Different = frame;
        std::ostringstream report;
        report << "replay differs at frame " << frame << " (state hash " << it->second.hash << " recorded, " << HashOf(now)
               << " now):";
        const GameState& then = it->second.state;
        // Joins both states by field name, the recorded value first and the present one second, so
        // that a field found on one side only can be listed too.
        std::map<std::string, std::pair<std::string, std::string>> fields;
        for (const auto& [k, v] : then) fields[k].first = v;
        for (const auto& [k, v] : now) fields[k].second = v;
        int listed = 0;
        for (const auto& [k, pair] : fields)
            if (pair.first != pair.second) {
                // count() tells an absent field, shown as (none), from one whose text is empty.
                report << "\n  " << k << ": recorded " << (then.count(k) ? "\"" + pair.first + "\"" : "(none)") << ", now "
                       << (now.count(k) ? "\"" + pair.second + "\"" : "(none)");
                ++listed;
            }
        // A hash edited by hand (or a field the hash saw that the file does not hold).
        if (listed == 0) report << "\n  the recorded fields agree; the recorded hash does not belong to them";
        m_Report = report.str();
    }

    int different() const { return m_Different; }
    int compared() const { return m_Compared; }
    const std::string& report() const { return m_Report; }
    bool badInput() const { return !m_BadInput.empty(); }
    const std::string& badInputText() const { return m_BadInput; }

private:
    // Turns one recorded entry into a queued engine event. An entry of unknown kind or shape goes
    // to Refuse, and the loop in PlayBack then ends before the next frame.
    void Queue(const Json& e) {
        using engine::Input;
        if (!e.is_array() || e.empty() || !e[0].is_string()) return Refuse(e);
        const std::string kind = e[0].get<std::string>();
        try {
            if (kind == "down" || kind == "up") {
                const auto key = KeyNamed(e.at(1).get<std::string>());
                if (!key) return Refuse(e);
                if (kind == "down") Input::QueueKeyDown(*key);
                else Input::QueueKeyUp(*key);
            } else if (kind == "pointer") {
                const std::string phase = e.at(1).get<std::string>();
                const engine::PointerPhase p = phase == "down" ? engine::PointerPhase::Down
                                               : phase == "up" ? engine::PointerPhase::Up
                                                               : engine::PointerPhase::Move;
                Input::QueuePointer(p, {e.at(2).get<float>(), e.at(3).get<float>()}, e.at(4).get<int>());
            } else if (kind == "scroll") {
                Input::QueueScroll({e.at(1).get<float>(), e.at(2).get<float>()});
            } else if (kind == "focus") {
                engine::Application::QueueFocus(e.at(1).get<bool>());
            } else if (kind == "pause") {
                engine::Application::QueuePause(e.at(1).get<bool>());
            } else {
                Refuse(e);
            }
        } catch (const Json::exception&) {
            // at() throws on a missing element and get() on a wrong type, so an entry that is too
            // short ends up here as well.
            Refuse(e);
        }
    }
    // Keeps the first refused entry only. The dump of a JSON value is not empty, so the text also
    // serves as the flag behind badInput().
    void Refuse(const Json& e) {
        if (m_BadInput.empty()) m_BadInput = e.dump();
    }

    const Recording& m_Recording;
    const SceneAssembly& m_Assembly;
    // -1 means no difference so far, since 0 is a valid frame.
    int m_Different = -1, m_Compared = 0;
    std::string m_Report, m_BadInput;
};

}  // namespace

ReplayResult PlayBack(const std::string& path) {
    ReplayResult result;
    const Recording recording = Read(path, result.problem);
    if (!result.problem.empty()) return result;
    // A failure further down sets this back to false together with `problem`, because Replay
    // prints `problem` only then.
    result.readable = true;

    namespace fs = std::filesystem;
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "ringshot-replay-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so `folder` holds the
    // real path afterwards and two replays at once do not share data.
    if (!mkdtemp(folder.data())) {
        result.readable = false;
        result.problem = "cannot make a data folder for the replay";
        return result;
    }
    if (recording.hasSave) {
        // Binary mode keeps the bytes as recorded. The stream closes at the end of this block, so
        // the save is written out before the run is made.
        std::ofstream save(folder + "/" + TarvelFramework::SaveManager::GLOBAL_FILE + ".save", std::ios::binary);
        save << recording.save;
    }

    Options o;
    o.headless = true;
    o.frames = recording.frames;
    o.seed = recording.seed;
    o.dataDir = folder;
    const Json& ro = recording.options;
    o.level = ro.value("level", 0);
    if (ro.contains("intent") && ro["intent"].is_string()) o.intent = ro["intent"].get<std::string>();
    o.open = ro.value("open", "");
    if (ro.contains("window") && ro["window"].is_array() && ro["window"].size() == 2) {
        o.windowWidth = ro["window"][0].get<int>();
        o.windowHeight = ro["window"][1].get<int>();
    }

    std::string notes;
    // Changed content does not stop the replay; the note is only put in front of the match or
    // difference report.
    const std::string content = ContentHash(FindContent().root.string());
    if (!recording.content.empty() && content != recording.content)
        notes = "the content has changed since the recording (" + recording.content + " then, " + content + " now)\n";

    {
        // The enclosing block destroys the run before its data folder is removed below.
        ProgramRun run(o);
        run.TakeApplicationEventsFromObserver();
        if (!run.Start()) {
            result.readable = false;
            result.problem = "the game did not start";
        } else {
            Replayer replayer(recording, run.assembly());
            run.Observe(&replayer);
            while (run.frames() < recording.frames && replayer.different() < 0 && !replayer.badInput() && !run.QuitRequested())
                run.Frame();
            result.frames = run.frames();
            result.checkpoints = replayer.compared();
            result.firstDifferentFrame = replayer.different();
            // A refused entry is reported ahead of a difference, since a frame that lacks part of
            // its input may differ for that reason alone.
            if (replayer.badInput()) {
                result.readable = false;
                result.problem = path + ": an input entry this program does not know: " + replayer.badInputText();
            } else if (replayer.different() >= 0) {
                result.report = notes + replayer.report();
            } else {
                result.matches = true;
                result.report = notes + "replay matches (" + std::to_string(result.frames) + " frames, " +
                                std::to_string(result.checkpoints) + " states compared)";
            }
            // The replayer is destroyed at the end of this block while the run lives on, so it is
            // detached first.
            run.Observe(nullptr);
            run.Finish();
        }
    }
    // With an error code passed in, a failed cleanup does not throw and the result is still
    // returned.
    fs::remove_all(folder, ec);
    return result;
}

int Replay(const Options& options) {
    // The game's own log would bury the report.
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const ReplayResult result = PlayBack(options.replay);
    if (!result.readable) {
        std::fprintf(stderr, "ringshot: %s\n", result.problem.c_str());
        return 2;
    }
    std::printf("%s\n", result.report.c_str());
    return result.matches ? 0 : 1;
}

}  // namespace app::replay

/*
 * Writes a run to a text file, one JSON object per line: a header, then lines for frames with
 * input, a differing step or a checkpoint, then an end line. Open comes first, because it may set
 * the seed in the caller's options and reads the save as it stands before the run. Started writes
 * the header and keeps the assembly through which AfterFrame and Close read the state; BeforeFrame
 * keeps the step that AfterFrame compares.
 */
#include "app/replay/Recorder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AppSettings.h"
#include "app/ContentRoot.h"
#include "app/InputNames.h"
#include "app/replay/GameState.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformEvents.h"
#include "framework/save/SaveManager.h"

namespace app::replay {

namespace {

const char* PhaseName(engine::PointerPhase phase) {
    switch (phase) {
        case engine::PointerPhase::Down: return "down";
        case engine::PointerPhase::Up: return "up";
        case engine::PointerPhase::Move: return "move";
    }
    return "move";
}

}  // namespace

std::unique_ptr<Recorder> Recorder::Open(Options& options) {
    auto recorder = std::unique_ptr<Recorder>(new Recorder());
    recorder->m_Path = options.record;
    recorder->m_Out.open(options.record, std::ios::out | std::ios::trunc);
    if (!recorder->m_Out) {
        std::fprintf(stderr, "ringshot: cannot write the recording %s\n", options.record.c_str());
        return nullptr;
    }
    // An unseeded run would draw some of its numbers from the clock; the replay could not.
    if (!options.seed) options.seed = engine::Random::ClockSeed() & 0x7fffffffULL;
    const std::string folder = engine::DataDirectory::Resolve(
        options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir), [](const char* n) { return std::getenv(n); });
    std::ifstream save(folder + "/" + TarvelFramework::SaveManager::GLOBAL_FILE + ".save", std::ios::binary);
    // m_HadSave is set only for a file that opened. Started writes null without it, while an empty
    // save is written as an empty string, so the two stay distinct.
    if (save) {
        std::ostringstream bytes;
        bytes << save.rdbuf();
        recorder->m_Save = bytes.str();
        recorder->m_HadSave = true;
    }
    recorder->m_Headless = options.headless;
    return recorder;
}

void Recorder::Started(ProgramRun& run) {
    m_Assembly = &run.assembly();
    m_FixedStep = AppSettings::FrameStep();
    const Options& o = run.options();
    nlohmann::ordered_json head;
    head["ringshot_replay"] = 1;
    head["seed"] = run.seed();
    head["content"] = ContentHash(FindContent().root.string());
    head["step"] = m_FixedStep;
    nlohmann::ordered_json options;
    options["level"] = o.level;
    if (o.intent) options["intent"] = *o.intent;
    if (!o.open.empty()) options["open"] = o.open;
    if (o.windowWidth > 0) options["window"] = {o.windowWidth, o.windowHeight};
    head["options"] = options;
    head["save"] = m_HadSave ? nlohmann::ordered_json(m_Save) : nlohmann::ordered_json();
    try {
        // dump throws on text that is not valid UTF-8. It finishes before anything reaches the
        // stream, so the handler starts with no half-written header line.
        m_Out << head.dump() << '\n';
    } catch (const nlohmann::json::exception&) {
        // A damaged save need not be text; it is kept byte for byte in hex instead.
        std::string hex;
        // The unsigned type keeps bytes above 127 from giving a negative index: 0xE9 splits into
        // 14 and 9, written e9.
        for (unsigned char c : m_Save) {
            static const char* digits = "0123456789abcdef";
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        // A null save with save_hex beside it means the save is in hex; null alone means there was
        // none.
        head["save"] = nullptr;
        head["save_hex"] = hex;
        m_Out << head.dump() << '\n';
    }
}

void Recorder::BeforeFrame(int, float& step) { m_Step = step; }

void Recorder::AfterFrame(engine::Scene& scene, int frame) {
    using engine::Input;
    using engine::KeyCode;
    nlohmann::ordered_json in = nlohmann::ordered_json::array();
    // Presses are listed before releases, so a key reported as both down and up in one frame is
    // recorded in that order.
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) in.push_back({"down", KeyName(static_cast<KeyCode>(k))});
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
        if (Input::GetKeyUp(static_cast<KeyCode>(k))) in.push_back({"up", KeyName(static_cast<KeyCode>(k))});
    for (const auto& e : Input::PointerEvents())
        in.push_back({"pointer", PhaseName(e.phase), e.position.x, e.position.y, e.pointerId});
    const engine::Vector2 scroll = Input::ScrollDelta();
    if (scroll.x != 0.0f || scroll.y != 0.0f) in.push_back({"scroll", scroll.x, scroll.y});
    if (auto* platform = scene.FindSystem<engine::PlatformEvents>())
        for (const auto& e : platform->delivered())
            in.push_back({e.kind == engine::Application::EventKind::Focus ? "focus" : "pause", e.value});
    if (!in.empty()) {
        nlohmann::ordered_json line;
        line["f"] = frame;
        line["in"] = std::move(in);
        m_Out << line.dump() << '\n';
    }
    // In a windowed run, a frame without a dt line ran at the header's step. The comparison is
    // exact, so even the smallest difference is written. Headless runs write no dt.
    if (!m_Headless && m_Step != m_FixedStep) {
        nlohmann::ordered_json line;
        line["f"] = frame;
        line["dt"] = m_Step;
        m_Out << line.dump() << '\n';
    }
    // With an interval of N and frames counted from 0, the checkpoints fall on frames N-1, 2N-1
    // and so on.
    if ((frame + 1) % CHECKPOINT_FRAMES == 0) {
        const GameState state = ReadGameState(scene, *m_Assembly);
        nlohmann::ordered_json line;
        line["f"] = frame;
        line["hash"] = HashOf(state);
        line["state"] = ToJson(state);
        m_Out << line.dump() << '\n';
        m_LastCheckpoint = frame;
    }
}

bool Recorder::Close(ProgramRun& run) {
    const int last = run.frames() - 1;
    // Adds a checkpoint for the final frame unless AfterFrame already wrote it: 100 frames end at
    // frame 99. A run of no frames gives -1 and gets none.
    if (last >= 0 && last != m_LastCheckpoint) {
        const GameState state = ReadGameState(run.scene(), *m_Assembly);
        nlohmann::ordered_json line;
        line["f"] = last;
        line["hash"] = HashOf(state);
        line["state"] = ToJson(state);
        m_Out << line.dump() << '\n';
    }
    nlohmann::ordered_json end;
    end["end"] = run.frames();
    m_Out << end.dump() << '\n';
    m_Out.close();
    // A failed write leaves the stream in error and close flushes what is left, so this one test
    // covers every earlier line as well.
    if (!m_Out) {
        std::fprintf(stderr, "ringshot: the recording %s could not be written whole\n", m_Path.c_str());
        return false;
    }
    return true;
}

}  // namespace app::replay

/*
 * Turns the running game into named text values, and those into a hash, so that two runs can be
 * compared. ReadGameState gathers the values from the framework, the run's tally and the arena; an
 * absent arena part leaves its default, so the set of names never varies. HashOf folds such a map
 * into 16 digits, ToJson and FromJson carry it through JSON, and ContentHash applies the same
 * mixing to the content folder.
 */
#include "app/replay/GameState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/SceneAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/save/BaseScore.h"
#include "framework/facade/FrameworkScene.h"
#include "framework/core/Game.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"
#include "game/model/ScoreIds.h"
#include "game/play/GameplayController.h"
#include "game/play/OrbitalController.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ScoreController.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"

namespace app::replay {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ULL, kFnvPrime = 1099511628211ULL;

// Continues the running hash h, so successive calls hash their data as if joined: "ab" then "c"
// gives the same as "a" then "bc". Callers must mix in a separator wherever that boundary matters.
void Mix(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= kFnvPrime;
    }
}

std::string Hex(uint64_t h) {
    // Sixteen digits and the terminating zero; the format pads small values, so the text has a
    // constant length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    // -0.000 and 0.000 are the same state.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // -0.0 compares equal to 0.0, so this assignment drops the sign: -0.00004 at 4 decimals rounds
    // to -0.0 and prints as 0.0000.
    if (rounded == 0.0) rounded = 0.0;
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

}  // namespace

std::string FrontPopupId() {
    using namespace TarvelFramework;
    BaseGameManager* manager = BaseGameManager::Instance();
    if (!manager || !manager->m_BaseUiManager) return {};
    engine::Ref<PopupManager> popups = manager->m_BaseUiManager->PopupManager();
    auto* front = popups ? popups->NewestVisiblePopup() : nullptr;
    return front ? front->ShownPopupID() : std::string();
}

int CurrentLives() {
    using namespace TarvelFramework;
    // Takes the first state of the playing type, current or not, so the lives can still be read
    // while another state is in front.
    if (BaseGameManager* manager = BaseGameManager::Instance())
        for (const auto& state : manager->m_States)
            if (auto* playing = dynamic_cast<BaseCoreGamePlayStateState*>(state.get())) return playing->m_CurrentLives;
    return 0;
}

GameState ReadGameState(const engine::Scene& scene, const SceneAssembly& assembly) {
    using namespace TarvelFramework;
    GameState s;
    const auto figures = FrameworkScene::ReadFigures();
    s["state"] = figures.state;
    s["level"] = std::to_string(figures.level);
    s["highest_level"] = std::to_string(figures.highestLevel);
    s["marker"] = TestAutomatization::AirtestData::ReadMarker(scene);
    s["time"] = Fixed(engine::Time::GameTime(), 4);
    s["time_scale"] = Fixed(engine::Time::TimeScale(), 4);

    s["popup"] = FrontPopupId();
    s["lives"] = std::to_string(CurrentLives());
    s["score"] = std::to_string(Game::GetScoreElement(ScoreIds::SCORE).m_Score);

    const GameWorld& world = assembly.world();
    // Without a tally the counters read zero and their names stay present.
    const RunTally tally = world.tally ? *world.tally : RunTally{};
    s["throws"] = std::to_string(tally.throws);
    s["hits"] = std::to_string(tally.hits);
    s["misses"] = std::to_string(tally.misses);
    s["lives_lost"] = std::to_string(tally.livesLost);
    s["waves_completed"] = std::to_string(tally.wavesCompleted);
    s["levels_completed"] = std::to_string(tally.levelsCompleted);
    s["bombs_used"] = std::to_string(tally.bombsUsed);
    s["slowdowns_used"] = std::to_string(tally.slowdownsUsed);
    s["continues"] = std::to_string(tally.continues);

    std::string ring = "none", pieces = "", speed = "0";
    int orbiting = 0;
    bool ready = false;
    int combo = 0;
    if (const GameplayController* controller = world.arena.controller.Get()) {
        speed = Fixed(controller->TimeScale(), 4);
        if (ShieldController* current = controller->ShieldControllerCurrent()) {
            ring = Fixed(current->transform().localEulerAngles().z, 2);
            // One character per piece in list order, o for a standing piece and - for a broken or
            // null one: with the second of eight broken, o-oooooo.
            for (const auto& piece : current->m_ShieldPieces) pieces += piece && !piece->IsBroken() ? 'o' : '-';
        }
        if (const ScoreController* score = controller->m_ScoreController.Get()) combo = score->m_CurrentValue;
    }
    if (const OrbitalController* orbit = world.arena.orbit.Get())
        orbiting = static_cast<int>(std::count_if(orbit->m_Objects.begin(), orbit->m_Objects.end(), [](const auto& o) { return bool(o); }));
    if (const ProjectileLauncher* launcher = world.arena.launcher.Get()) ready = launcher->ReadyToLaunch();
    s["gameplay_speed"] = speed;
    s["ring_angle"] = ring;
    s["pieces"] = pieces;
    s["orbiting"] = std::to_string(orbiting);
    s["launcher_ready"] = std::to_string(ready ? 1 : 0);
    s["combo"] = std::to_string(combo);
    return s;
}

std::string HashOf(const GameState& state) {
    uint64_t h = kFnvOffset;
    // The map iterates in name order, so equal states hash equally whatever order they were filled
    // in. The = and the newline keep the ends of names and values in the hash.
    for (const auto& [name, value] : state) {
        Mix(h, name.data(), name.size());
        Mix(h, "=", 1);
        Mix(h, value.data(), value.size());
        Mix(h, "\n", 1);
    }
    return Hex(h);
}

std::string ContentHash(const std::string& contentRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(contentRoot, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec || files.empty()) return {};
    // Directory iteration has no specified order; sorting makes the hash independent of it.
    std::sort(files.begin(), files.end());
    uint64_t h = kFnvOffset;
    std::vector<char> bytes;
    for (const fs::path& file : files) {
        // The path is relative and uses forward slashes, so moving the folder leaves the hash
        // alone. The size + 1 below takes in the string's terminating zero, which divides the path
        // from the file's bytes.
        const std::string relative = fs::relative(file, contentRoot, ec).generic_string();
        Mix(h, relative.data(), relative.size() + 1);
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        Mix(h, bytes.data(), bytes.size());
    }
    return Hex(h);
}

nlohmann::json ToJson(const GameState& state) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, value] : state) j[name] = value;
    return j;
}

GameState FromJson(const nlohmann::json& json) {
    GameState s;
    if (!json.is_object()) return s;
    // Other values become their JSON text, so a number 3 reads as "3", the form ReadGameState
    // uses.
    for (const auto& [name, value] : json.items()) s[name] = value.is_string() ? value.get<std::string>() : value.dump();
    return s;
}

}  // namespace app::replay

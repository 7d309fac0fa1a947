#pragma once

// The program's own scene, built headless as `ringshot --headless --autoplay=SKILL --seed SEED` builds it, with
// the shipped content and a fresh data directory, for benchmarks that time real play.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/Runner.h"
#include "app/SceneAssembly.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

namespace benchsupport {

class GameRun {
public:
    explicit GameRun(float skill = 1.0f, uint64_t seed = 1) {
        std::random_device rd;
        m_DataDir = std::filesystem::temp_directory_path() / ("ringshot-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(m_DataDir);
        setenv("RINGSHOT_CONTENT_DIR", RINGSHOT_SOURCE_DIR "/content", 1);
        app::ResetProcessState();
        engine::Application::SetHeadless(true);
        engine::Random::SetGivenSeed(seed);
        m_Scene = std::make_unique<engine::Scene>();
        app::Options options;
        options.headless = true;
        options.autoplay = skill;
        options.seed = seed;
        options.dataDir = m_DataDir.string();
        m_Ok = m_Assembly.Build(*m_Scene, options);
        app::BackgroundReport::BeginRun();
    }
    ~GameRun() {
        m_Scene.reset();
        app::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(m_DataDir, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool ok() const { return m_Ok; }
    engine::Scene& scene() { return *m_Scene; }
    const app::SceneAssembly& assembly() const { return m_Assembly; }

    /// One frame as the program runs it headless.
    void Frame() {
        m_Scene->Tick(1.0f / 60.0f);
        ++m_Frame;
        m_Background.AfterFrame();
        m_Assembly.AfterFrame(*m_Scene, m_Frame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int frame() const { return m_Frame; }

private:
    std::filesystem::path m_DataDir;
    std::unique_ptr<engine::Scene> m_Scene;
    app::SceneAssembly m_Assembly;
    app::BackgroundReport m_Background;
    int m_Frame = 0;
    bool m_Ok = false;
};

/// Percentiles of a set of durations (any unit), nearest rank.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(values.size()));
    return values[std::min(rank, values.size() - 1)];
}

}  // namespace benchsupport

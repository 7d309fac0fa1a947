#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileWriter.h"

namespace testsupport {

/// A headless scene with the fixed 1/60 s step, a seeded generator and a fresh temporary data directory.
/// Everything process-wide starts from the process reset (app::ResetProcessState, run before and after
/// every test by TestMain), so a fixture sets only what it wants different.
class HeadlessScene : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        engine::Random::SetGivenSeed(1234);
        m_Scene = std::make_unique<engine::Scene>();
        std::random_device rd;
        m_DataDir = std::filesystem::temp_directory_path() /
                    ("ringshot-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_DataDir);
        // Whatever the test writes (save, analytics) goes here, never into the developer's own data.
        engine::DataDirectory::Set(m_DataDir.string());
    }
    void TearDown() override {
        m_Scene.reset();
        Settle();
        std::error_code ec;
        std::filesystem::remove_all(m_DataDir, ec);
    }

    engine::Scene& scene() { return *m_Scene; }
    void Frames(int n, float step = kStep) {
        for (int i = 0; i < n; ++i) m_Scene->Tick(step);
    }
    /// Runs frames until `seconds` of real time have passed.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
    const std::filesystem::path& dataDir() const { return m_DataDir; }
    /// Waits for the background file writer and hears its results, as the game does when it loses focus or
    /// quits: afterwards the files are what the game wrote, and the log says how the writes went.
    static void Settle() { engine::FileWriter::Main().Drain(); }
    /// Tears the scene down and builds an empty one (a restart of the app, which drains the writer first).
    void RestartScene() {
        Settle();
        m_Scene.reset();
        m_Scene = std::make_unique<engine::Scene>();
    }

    std::unique_ptr<engine::Scene> m_Scene;
    std::filesystem::path m_DataDir;
};

}  // namespace testsupport

#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/SceneAssembly.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/services/AnalyticsService.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "tests/support/HeadlessScene.h"

namespace testsupport {

/// The program's own scene, assembled headless as the program does it, with the shipped content and the
/// fixture's fresh data directory. `Assemble` builds it; `m_Assembly` owns it for the test.
class ProgramScene : public HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        setenv("RINGSHOT_CONTENT_DIR", RINGSHOT_SOURCE_DIR "/content", 1);
    }
    void TearDown() override {
        m_Assembly.reset();
        unsetenv("RINGSHOT_CONTENT_DIR");
        HeadlessScene::TearDown();
    }
    /// Builds the scene with `options`, made headless and pointed at the fixture's data directory.
    void Assemble(app::Options options = {}) {
        m_Assembly = std::make_unique<app::SceneAssembly>();
        options.headless = true;
        options.dataDir = dataDir().string();
        ASSERT_TRUE(m_Assembly->Build(scene(), options));
    }

    static TarvelFramework::BaseGameManager& Game() { return *TarvelFramework::BaseGameManager::Instance(); }
    static TarvelFramework::StatesType State() { return Game().CurrentState()->m_StateType; }

    std::unique_ptr<app::SceneAssembly> m_Assembly;
};

}  // namespace testsupport

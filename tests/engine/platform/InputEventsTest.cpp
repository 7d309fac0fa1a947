/*
 * Drives queued keys, taps, focus changes and quit through whole frames and checks what components
 * see of them. A component appends each thing it notices to a list, so one comparison covers
 * content, order and the absence of repeats. Queue calls only store input; it shows up in the next
 * frame run by the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

class Watcher : public Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        // Keys are polled before pointers, so within a frame they come first in the list whatever
        // the queueing order was.
        if (Input::GetKeyDown(KeyCode::Space)) seen.push_back("space-down");
        if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("back");
        for (const auto& e : Input::PointerEvents())
            seen.push_back(std::string(e.phase == PointerPhase::Down ? "down@" : e.phase == PointerPhase::Up ? "up@" : "move@") +
                           std::to_string(static_cast<int>(e.position.x)));
    }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

using InputEvents = testsupport::HeadlessScene;

TEST_F(InputEvents, KeysAndPointersBelongToExactlyOneFrame) {
    auto& w = scene().CreateGameObject("w").AddComponent<Watcher>();
    Input::QueueKeyDown(KeyCode::Space);
    // One tap spreads over two frames: the press arrives in the first as "down@300", the release
    // in the second as "up@300".
    Input::QueueTap({300, 500});
    Frames(1);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"space-down", "down@300"}));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));  // held until released
    Frames(1);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"space-down", "down@300", "up@300"}));
    Input::QueueKeyUp(KeyCode::Space);
    Frames(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Two more frames, one of them with the key release, add nothing to the three entries.
    EXPECT_EQ(w.seen.size(), 3u);
}

TEST_F(InputEvents, FocusAndPauseReachComponentsBeforeTheirUpdate) {
    auto& w = scene().CreateGameObject("w").AddComponent<Watcher>();
    Frames(1);
    Application::QueueFocus(false);
    Application::QueuePause(true);
    Input::QueueKeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"blur", "pause", "back"}));
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    // Coming back runs the other way round, resume before focus, so "focus" is the last entry.
    Application::QueuePause(false);
    Application::QueueFocus(true);
    Frames(1);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(w.seen.back(), "focus");
}

TEST_F(InputEvents, QuitReachesEveryActiveComponentOnce) {
    struct Quitter : Component {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto& a = scene().CreateGameObject("a").AddComponent<Quitter>();
    auto& b = scene().CreateGameObject("b").AddComponent<Quitter>();
    // Switched off before the quit is sent, so its counter must stay at 0.
    b.gameObject().SetActive(false);
    Frames(1);
    scene().SendApplicationQuit();
    EXPECT_EQ(a.quits, 1);
    EXPECT_EQ(b.quits, 0);
}

}  // namespace

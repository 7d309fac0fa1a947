#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ProcessState.h"

namespace {

/// Every test of every suite starts from the process reset and leaves nothing behind for the next one.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { app::ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { app::ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
    // Tests never open a window or an audio device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return RUN_ALL_TESTS();
}

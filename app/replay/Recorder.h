#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ProgramRun.h"

namespace app::replay {

/// `--record FILE`: writes what a replay needs to play the run again, one JSON object per line:
///   {"ringshot_replay":1,"seed":…,"content":"…","step":…,"options":{…},"save":…}   the start
///   {"f":F,"in":[…]}                       the input that frame F (from 0) took, when it took any
///   {"f":F,"dt":…}                         (windowed runs) the frame's real step when it was not the fixed one
///   {"f":F,"hash":"…","state":{…}}         the game's state after frame F, every 60 frames and at the end
///   {"end":N}                              the run had N frames
/// Input entries: ["down",KEY], ["up",KEY], ["pointer","down"|"up"|"move",X,Y,ID], ["scroll",X,Y],
/// ["focus",BOOL], ["pause",BOOL]; positions in design pixels.
class Recorder : public FrameObserver {
public:
    /// Every this many frames the state is written.
    static constexpr int CHECKPOINT_FRAMES = 60;

    /// Before the run is made: opens the file and reads the save the run starts from. A run without a seed
    /// gets one here (written into `options`), since a replay needs the same draws. Null, with a message on
    /// stderr, when the file cannot be written.
    static std::unique_ptr<Recorder> Open(Options& options);
    /// Once the run has started: writes the start line.
    void Started(ProgramRun& run);
    void BeforeFrame(int frame, float& step) override;
    void AfterFrame(engine::Scene& scene, int frame) override;
    /// Before the run finishes: the last state and the end. False (with a message) when the file could
    /// not be written whole.
    bool Close(ProgramRun& run);

private:
    std::ofstream m_Out;
    std::string m_Path;
    std::string m_Save;  // the save file the run started from; empty without one
    bool m_HadSave = false;
    const SceneAssembly* m_Assembly = nullptr;
    float m_FixedStep = 0, m_Step = 0;
    bool m_Headless = true;
    int m_LastCheckpoint = -1;
};

}  // namespace app::replay

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"

namespace engine {

/// Writes the game's files on a thread of its own, so that no frame waits for the disk: the frame thread
/// hands over the work (the bytes and where they go), the writer runs it in the order it was handed over,
/// and the results come back to the frame thread, which hears them at its next frame (frame step 1) or
/// when it drains the writer.
///
/// Work under a key (the file's path) coalesces: a write handed over while an earlier one of the same key
/// still waits takes the earlier one's place at the end of the line, and both callers hear the result of
/// the one write, so a burst of saves costs one. Work without a key (appends) is never merged.
///
/// The writer is drained (everything handed over is on disk) when the game loses focus and when it quits;
/// a test drains it before it looks at the files.
///
/// Where the program has no threads (the browser build), the writer is synchronous: Submit runs the work at
/// once on the caller's thread, and the result is still heard at the next Deliver, as from a thread. After
/// each job the page copies the data directory to its persistent store (BrowserPage::DataWritten).
class FileWriter {
public:
    enum class Mode { Background, Synchronous };
    using Work = std::function<FileWriteResult()>;
    /// Called on the thread that delivers (the frame thread), never on the writer's.
    using Done = std::function<void(const FileWriteResult&)>;

    /// The writer of the process.
    static FileWriter& Main();

    explicit FileWriter(Mode mode = Mode::Background) : m_Mode(mode) {}
    /// Waits for the work still queued; results not yet delivered are dropped.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    /// Hands `work` over; `done` (may be empty) hears its result. With a non-empty `key`, a queued job of
    /// the same key that has not started is replaced (see above).
    void Submit(const std::string& key, Work work, Done done = {});
    /// Calls the `done` of every finished job, in the order the jobs finished. Never waits.
    void Deliver();
    /// Waits until every job handed over so far has run, then delivers.
    void Drain();
    /// Whether anything is queued, running or waiting to be delivered.
    bool Busy();

private:
    struct Job {
        std::string key;
        Work work;
        std::vector<Done> done;
    };
    struct Finished {
        std::vector<Done> done;
        FileWriteResult result;
    };
    void Run();
    void RunNow(Job job);

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<Job> m_Queue;
    std::vector<Finished> m_Finished;
    const Mode m_Mode;
    bool m_Running = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace engine

/*
 * Moves jobs through two lists guarded by m_Mutex: Submit fills m_Queue, Run takes jobs from its
 * front and puts results in m_Finished, and Deliver passes those to the callbacks. m_Wake tells
 * the thread of work or shutdown, and m_Idle tells Drain that the queue has run dry. Synchronous
 * mode bypasses the queue and the thread but still uses m_Finished.
 */
#include "engine/platform/FileWriter.h"

#include "engine/platform/BrowserPage.h"

namespace engine {

FileWriter& FileWriter::Main() {
    // The browser build has no threads: its writer works as it is handed the work.
    static FileWriter writer(BrowserPage::IsBrowser() ? Mode::Synchronous : Mode::Background);
    return writer;
}

FileWriter::~FileWriter() {
    {
        // Set under the mutex so the thread cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

void FileWriter::Submit(const std::string& key, Work work, Done done) {
    if (m_Mode == Mode::Synchronous) {
        Job job{key, std::move(work), {}};
        if (done) job.done.push_back(std::move(done));
        RunNow(std::move(job));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Job job{key, std::move(work), {}};
        if (!key.empty()) {
            // At most one queued job has a given key, so the first match ends the search. With A,
            // B queued, a new A leaves B, A, and the new job carries both A callbacks.
            for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it) {
                if (it->key != key) continue;
                job.done = std::move(it->done);
                m_Queue.erase(it);
                break;
            }
        }
        if (done) job.done.push_back(std::move(done));
        m_Queue.push_back(std::move(job));
        // Started on first use: a run that writes nothing has no thread.
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    }
    m_Wake.notify_one();
}

void FileWriter::Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
        if (m_Queue.empty()) return;  // stopping, and nothing is left to write
        Job job = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Keeps Drain and Busy from seeing an idle writer while the last job runs unlocked with
        // the queue already empty.
        m_Running = true;
        lock.unlock();
        FileWriteResult result = job.work();
        lock.lock();
        m_Running = false;
        if (!job.done.empty()) m_Finished.push_back({std::move(job.done), std::move(result)});
        if (m_Queue.empty()) m_Idle.notify_all();
    }
}

void FileWriter::RunNow(Job job) {
    FileWriteResult result = job.work();
    BrowserPage::DataWritten();
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!job.done.empty()) m_Finished.push_back({std::move(job.done), std::move(result)});
}

void FileWriter::Deliver() {
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Finished.empty()) return;
        // Callbacks run after the mutex is released, so they may call Submit without deadlocking.
        finished.swap(m_Finished);
    }
    for (const Finished& f : finished)
        for (const Done& done : f.done) done(f.result);
}

void FileWriter::Drain() {
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_Running; });
    }
    Deliver();
}

bool FileWriter::Busy() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_Queue.empty() || m_Running || !m_Finished.empty();
}

}  // namespace engine
